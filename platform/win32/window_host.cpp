// Window messages to handlers. Activate runs once, from a message posted when the window is
// shown; the fire runs inside it and pumps messages, so the window procedure is re-entered from
// there and a close ends up here while Activate is still on the stack. The close is never
// refused: Unload runs, then the window is destroyed.
#include "platform/win32/window_host.h"

#include "platform/shared/twips.h"
#include "platform/win32/dpi.h"
#include "platform/win32/held_fault.h"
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

// CS_OWNDC: the window keeps one device context of its own, valid for the whole animation.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
    window_class.hIconSm = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = kClassName;
    SetLastError(ERROR_SUCCESS);
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError("cannot register the window class");
    }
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

WindowHost::WindowHost(Window& window) : window_(window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &WindowHost::Procedure);
    // The messages of creation need no host, so the window is made without one on it: the
    // procedure hands them to the system's default.
    SetLastError(ERROR_SUCCESS);
    hwnd_.reset(CreateWindowExW(kExStyle, kClassName, Widen(window_.Caption()).c_str(), kStyle,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, instance, nullptr));
    if (!IsOpen()) {
        ThrowCreationFailure();
    }
    SizeClientArea();
    // CS_OWNDC: the window's own context, which goes with the window; it needs no ReleaseDC.
    WindowBinding::BindDeviceContext(window_, GetDC(hwnd_.get()));
    // From here on messages reach this host (Load may pump them); hwnd_ takes it off the
    // window again on every way out, a Load that throws among them.
    SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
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

void WindowHost::WindowCloser::operator()(HWND hwnd) const {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

// The client area in twips at the resolution of the monitor the window was created on:
// 401 x 112 pixels at 96 dpi.
void WindowHost::SizeClientArea() {
    const UINT dpi = WindowDpi(hwnd_.get());
    const SIZE size = WindowSizeForClient(
        TwipsToPixels(window_.ClientWidthTwips(), static_cast<int>(dpi)),
        TwipsToPixels(window_.ClientHeightTwips(), static_cast<int>(dpi)), kStyle, kExStyle, dpi);
    SetWindowPos(hwnd_.get(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(hwnd_.get(), &client);
    WindowBinding::BindClientSize(window_, client.right - client.left, client.bottom - client.top,
                                  static_cast<int>(dpi));
}

// The host rides on the window itself (GWLP_USERDATA), from the end of its construction until it
// goes; without one, messages go to the system's default.
LRESULT CALLBACK WindowHost::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<WindowHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host == nullptr) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    try {
        return host->Handle(hwnd, message, wparam, lparam);
    } catch (...) {
        HoldCurrentFault();
        return 0;
    }
}

LRESULT WindowHost::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case kActivateMessage:
            OnActivate();
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NCDESTROY:
            OnNcDestroy();
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// A single-window program is activated once: coming back to it from another program is no new
// activation, and a second activation message, even one that arrives while Activate pumps,
// must not start a second animation inside the first. The same rule as on the Linux host.
void WindowHost::OnActivate() {
    if (activated_) {
        return;
    }
    activated_ = true;
    window_.Activate();
}

void WindowHost::OnClose() {
    window_.Unload();
    DestroyWindow(hwnd_.get());
}

// The window's own device context goes with it.
void WindowHost::OnDestroy() {
    WindowBinding::Unbind(window_);
}

// The window is gone: nothing is left to destroy, and no later message finds this host.
void WindowHost::OnNcDestroy() {
    SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
    static_cast<void>(hwnd_.release());
}

}  // namespace zelvane
