// Window messages to handlers. Activate runs once, from a message posted when the window is
// shown; the fire runs inside it and pumps messages, so the window procedure is re-entered from
// there and a close ends up here while Activate is still on the stack. The close is never
// refused: Unload runs, then the window is destroyed.
#include "platform/win32/window_host.h"

#include "platform/shared/twips.h"
#include "platform/win32/dpi.h"
#include "platform/win32/last_error.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/wide.h"

namespace zelvane {
namespace {

constexpr const wchar_t* kClassName = L"Zelvane";
// A fixed border with a minimise button: the picture keeps the size read at activation.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;

HICON LoadProgramIcon(HINSTANCE instance, int metric_x, int metric_y) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ZELVANE_ICON), IMAGE_ICON,
                                         GetSystemMetrics(metric_x), GetSystemMetrics(metric_y),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

// A window with no parent and no owner involves one other window, the desktop: when that is
// the handle found invalid, or the system gives no code at all, there is nothing to show the
// window on (Wine without an X server fails so, and a session without a desktop).
[[noreturn]] void ThrowCreationFailure() {
    const DWORD code = GetLastError();
    if (code == ERROR_SUCCESS || code == ERROR_INVALID_WINDOW_HANDLE) {
        throw PlatformError("cannot create the window: there is no display to show it on");
    }
    ThrowLastError("cannot create the window");
}

}  // namespace

WindowHost::WindowHost(Window& window) : HostWindow(window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterHostClass(instance, kClassName, LoadProgramIcon(instance, SM_CXICON, SM_CYICON),
                      LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON),
                      LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),  // IDC_ARROW
                      "cannot register the window class");
    // The messages of creation need no host, so the window is made without one on it: the
    // procedure hands them to the system's default.
    SetLastError(ERROR_SUCCESS);
    hwnd_.reset(CreateWindowExW(kExStyle, kClassName, Widen(window_.Caption()).c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, instance, nullptr));
    if (!IsOpen()) {
        ThrowCreationFailure();
    }
    BindAndAttach(SizeClientArea());
    window_.Load();
    if (IsOpen()) {
        ShowWindow(hwnd_.get(), SW_SHOWDEFAULT);  // as the starting shortcut asks
        PostMessageW(hwnd_.get(), kActivateMessage, 0, 0);
    }
}

WindowHost::~WindowHost() {
    hwnd_.reset();
    WindowBinding::Unbind(window_);
}

// The client area in twips at the resolution of the monitor the window was created on:
// 401 x 112 pixels at 96 dpi. Returns that resolution.
int WindowHost::SizeClientArea() {
    const UINT dpi = WindowDpi(hwnd_.get());
    const SIZE size = WindowSizeForClient(
        TwipsToPixels(window_.ClientWidthTwips(), static_cast<int>(dpi)),
        TwipsToPixels(window_.ClientHeightTwips(), static_cast<int>(dpi)), kStyle, kExStyle, dpi);
    SetWindowPos(hwnd_.get(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return static_cast<int>(dpi);
}

// The close is never refused: Unload runs, then the window is destroyed.
void WindowHost::OnClose() {
    window_.Unload();
    DestroyWindow(hwnd_.get());
}

void WindowHost::OnDestroy() {
    WindowBinding::Unbind(window_);
}

}  // namespace zelvane
