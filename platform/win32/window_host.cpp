// Window messages to handlers. Activate runs once, from a message posted when the window is
// shown; the fire runs inside it and pumps messages, so the window procedure is re-entered from
// there and a close ends up here while Activate is still on the stack. The close is never
// refused: Unload runs, then the window is destroyed.
#include "platform/win32/window_host.h"

#include "platform/win32/dpi.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/platform_error.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/wide.h"

namespace zelvane {
namespace {

constexpr const wchar_t* kClassName = L"Zelvane";
// A fixed border with a minimise button: the picture keeps the size read at activation.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;
// Posted once the window is shown, so that Activate runs from the message loop, not from the
// start-up code.
constexpr UINT kActivateMessage = WM_APP + 1;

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
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError("cannot register the window class");
    }
}

}  // namespace

WindowHost::WindowHost(Window& window) : window_(window) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &WindowHost::Procedure);
    // hwnd_ is set by WM_NCCREATE, before CreateWindowExW returns.
    CreateWindowExW(kExStyle, kClassName, Widen(window_.Caption()).c_str(), kStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    RethrowHeldFault();
    if (!IsOpen()) {
        ThrowLastError("cannot create the window on the display");
    }
    SizeClientArea();
    window_.hdc_ = GetDC(hwnd_);
    window_.Load();
    if (IsOpen()) {
        ShowWindow(hwnd_, SW_SHOWDEFAULT);  // as the starting shortcut asks
        PostMessageW(hwnd_, kActivateMessage, 0, 0);
    }
}

WindowHost::~WindowHost() {
    if (IsOpen()) {
        DestroyWindow(hwnd_);
    }
}

// The client area in twips at the resolution of the monitor the window was created on:
// 401 x 112 pixels at 96 dpi.
void WindowHost::SizeClientArea() {
    const UINT dpi = WindowDpi(hwnd_);
    const SIZE size =
        WindowSizeForClient(TwipsToPixels(window_.ClientWidthTwips(), dpi),
                            TwipsToPixels(window_.ClientHeightTwips(), dpi), kStyle, kExStyle, dpi);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(hwnd_, &client);
    window_.scale_width_ = static_cast<float>(client.right - client.left);
    window_.scale_height_ = static_cast<float>(client.bottom - client.top);
}

// The host rides on the window itself (GWLP_USERDATA), handed over at creation.
LRESULT CALLBACK WindowHost::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* host =
            static_cast<WindowHost*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        host->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    }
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

// A single-window program is activated once: the message is posted once, when the window is
// first shown; coming back to it from another program is no new activation.
void WindowHost::OnActivate() {
    window_.Activate();
}

void WindowHost::OnClose() {
    window_.Unload();
    DestroyWindow(hwnd_);
}

// The window's own device context goes with it.
void WindowHost::OnDestroy() {
    window_.hdc_ = nullptr;
}

void WindowHost::OnNcDestroy() {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
}

}  // namespace zelvane
