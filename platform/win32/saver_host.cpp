// The screen saver's window messages. As in the program's window, the fire runs inside Activate
// and pumps messages, so an ending message arrives while Activate is on the stack: Unload halts
// the fire before it draws again, then the window goes. A preview ends when its parent takes it
// down with itself.
#include "platform/win32/saver_host.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/shared/platform_error.h"
#include "platform/shared/twips.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/last_error.h"
#include "platform/win32/resource_ids.h"

namespace zelvane {
namespace {

constexpr const wchar_t* kClassName = L"Zelvane Screen Saver";

HWND CreateFullScreen(HINSTANCE instance) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // No tool window, though a window that leaves at a touch needs no button on the task bar
    // (over the full screen the task bar is hidden anyway): Wine marks a tool window "skip the
    // task bar" for the X window manager, and openbox gives no focus to such a new window, so
    // the saver never heard the keyboard there.
    return CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Zelvane", WS_POPUP, left, top, width,
                           height, nullptr, nullptr, instance, nullptr);
}

HWND CreatePreview(HINSTANCE instance, HWND parent) {
    RECT area;
    GetClientRect(parent, &area);
    return CreateWindowExW(0, kClassName, L"Zelvane", WS_CHILD, 0, 0, area.right - area.left,
                           area.bottom - area.top, parent, nullptr, instance, nullptr);
}

// How often a preview looks for its parent: a parent in another process does not always take
// its children down with it (Wine's does not), and the settings close the preview that way.
constexpr UINT kParentWatchMilliseconds = 100;

// The parent's process, for as long as the preview may wait on it: null when it cannot be opened
// (the window watch alone then).
HANDLE OpenParentProcess(HWND parent) {
    DWORD id = 0;
    GetWindowThreadProcessId(parent, &id);
    return id == 0 ? nullptr : OpenProcess(SYNCHRONIZE, FALSE, id);
}

POINT PointerAt(LPARAM lparam) {
    return POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
}

}  // namespace

SaverHost::SaverHost(Window& window, HWND parent)
    : HostWindow(window), full_screen_(parent == nullptr) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // No class cursor: over the full screen there is none, and a preview shows the one of its
    // parent.
    RegisterHostClass(instance, kClassName, LoadIconW(instance, MAKEINTRESOURCEW(ZELVANE_ICON)),
                      nullptr, nullptr, "cannot register the screen saver's window class");
    SetLastError(ERROR_SUCCESS);
    hwnd_.reset(full_screen_ ? CreateFullScreen(instance) : CreatePreview(instance, parent));
    if (!IsOpen()) {
        ThrowLastError("cannot create the screen saver's window");
    }
    // The saver's cells are counted in the screen's own pixels, whatever its resolution: its
    // window is bound at 96 dpi, one pixel a pixel.
    BindAndAttach(kDefaultDpi);
    window_.Load();
    if (!IsOpen()) {
        return;
    }
    if (full_screen_) {
        // Before the window shows: once it is on the screen the pointer may move on before
        // this thread runs again, and that move would stand for the start.
        NotePointer();
        cursor_hidden_ = true;
        ShowCursor(FALSE);
        ShowWindow(hwnd_.get(), SW_SHOW);
        SetForegroundWindow(hwnd_.get());
    } else {
        ShowWindow(hwnd_.get(), SW_SHOWNA);
        WatchParent(parent);
    }
    PostMessageW(hwnd_.get(), kActivateMessage, 0, 0);
}

SaverHost::~SaverHost() {
    StopWatchingParent();
    if (full_screen_ && ending_ && hwnd_) {
        LetGoOfWindow();
    }
    hwnd_.reset();
    WindowBinding::Unbind(window_);
    if (cursor_hidden_) {
        ShowCursor(TRUE);
    }
}

std::optional<LRESULT> SaverHost::HandleOwn(UINT message, WPARAM wparam, LPARAM lparam) {
    if (full_screen_ && EndsFullScreen(message, wparam, lparam)) {
        End();
        return 0;
    }
    if (message == WM_SETCURSOR && full_screen_) {
        SetCursor(nullptr);
        return TRUE;
    }
    // Windows asks a running saver, too, to start the screen saver.
    if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_SCREENSAVE) {
        return 0;
    }
    return std::nullopt;
}

// Where the pointer rests as the saver starts is where the slack is counted from, as the system
// says it, rather than from the move Windows sends when a window appears under the pointer: a
// jitter that came before that message would otherwise stand for the start.
void SaverHost::NotePointer() {
    POINT at;
    if (GetCursorPos(&at) && ScreenToClient(hwnd_.get(), &at)) {
        first_pointer_ = at;
    }
}

bool SaverHost::EndsFullScreen(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_XBUTTONDOWN:
            return true;
        case WM_ACTIVATEAPP:
            return wparam == FALSE;
        case WM_MOUSEMOVE: {
            // Without a start position (GetCursorPos failed), the first move only says where
            // the pointer is.
            const POINT at = PointerAt(lparam);
            if (!first_pointer_) {
                first_pointer_ = at;
                return false;
            }
            return std::abs(at.x - first_pointer_->x) > kPointerSlack ||
                   std::abs(at.y - first_pointer_->y) > kPointerSlack;
        }
        default:
            return false;
    }
}

// A thread's timer, not the window's: when the parent's process exits without destroying its
// window, Wine's server takes the window down with the preview in it, and the preview's own
// messages and timers go with it, while the process would run on drawing into nothing. One
// preview per process: the timer finds it through `watching_`.
SaverHost* SaverHost::watching_ = nullptr;

void SaverHost::WatchParent(HWND parent) {
    parent_ = parent;
    parent_process_ = OpenParentProcess(parent);
    watching_ = this;
    parent_watch_ = SetTimer(nullptr, 0, kParentWatchMilliseconds, &SaverHost::OnParentWatch);
}

void SaverHost::StopWatchingParent() {
    if (parent_watch_ != 0) {
        KillTimer(nullptr, parent_watch_);
        parent_watch_ = 0;
    }
    if (parent_process_ != nullptr) {
        CloseHandle(parent_process_);
        parent_process_ = nullptr;
    }
    if (watching_ == this) {
        watching_ = nullptr;
    }
}

bool SaverHost::ParentGone() const {
    return !IsWindow(parent_) || !IsWindow(hwnd_.get()) ||
           (parent_process_ != nullptr && WaitForSingleObject(parent_process_, 0) == WAIT_OBJECT_0);
}

void CALLBACK SaverHost::OnParentWatch(HWND, UINT, UINT_PTR, DWORD) {
    SaverHost* host = watching_;
    if (host == nullptr || host->ending_ || !host->ParentGone()) {
        return;
    }
    try {
        host->End();
    } catch (...) {
        HoldCurrentFault();
    }
}

// The fire is halted at the first ending message, so nothing is drawn from then on; the message
// loop ends with it, and any later ones find the saver already ending. A preview's window goes
// at once; the full screen's goes with the process (see the destructor).
void SaverHost::End() {
    if (ending_) {
        return;
    }
    ending_ = true;
    window_.Unload();
    if (!full_screen_) {
        DestroyWindow(hwnd_.get());
    }
}

// A window destroyed by anyone else (the preview's parent, as it goes) is an ending too.
void SaverHost::OnDestroy() {
    if (!ending_) {
        ending_ = true;
        window_.Unload();
    }
    WindowBinding::Unbind(window_);
}

}  // namespace zelvane
