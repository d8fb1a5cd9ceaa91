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

WindowHost::WindowHost(Window& window) : window_(window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterHostClass(instance, &HostProcedure<WindowHost>, kClassName,
                      LoadProgramIcon(instance, SM_CXICON, SM_CYICON),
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
    SizeClientArea();
    // CS_OWNDC: the window's own context, which goes with the window; it needs no ReleaseDC.
    WindowBinding::BindDeviceContext(window_, GetDC(hwnd_.get()));
    // From here on messages reach this host (Load may pump them); hwnd_ takes it off the
    // window again on every way out, a Load that throws among them.
    AttachHost(hwnd_, this);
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

LRESULT WindowHost::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case kActivateMessage:
            // A second activation message, even one that arrives while Activate pumps, must
            // not start a second animation inside the first.
            activation_.Run([this] { window_.Activate(); });
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            // The window's own device context goes with it.
            WindowBinding::Unbind(window_);
            return 0;
        case WM_NCDESTROY:
            LetGoOfWindow(hwnd_);
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WindowHost::OnClose() {
    window_.Unload();
    DestroyWindow(hwnd_.get());
}

}  // namespace zelvane
