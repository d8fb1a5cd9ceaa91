// As in every host, the fire runs inside Activate and pumps messages, so the window procedure is
// re-entered from there and a close or an ending arrives while Activate is still on the stack.
#include "platform/win32/host_window.h"

#include "platform/backend.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/last_error.h"

namespace zelvane {

void HostWindow::WindowCloser::operator()(HWND hwnd) const {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

void HostWindow::RegisterHostClass(HINSTANCE instance, const wchar_t* class_name, HICON icon,
                                   HICON small_icon, HCURSOR cursor, const char* failure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = &HostWindow::Procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = cursor;
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = class_name;
    SetLastError(ERROR_SUCCESS);
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError(failure);
    }
}

void HostWindow::BindAndAttach(int dpi) {
    RECT client;
    GetClientRect(hwnd_.get(), &client);
    WindowBinding::BindDeviceContext(window_, GetDC(hwnd_.get()));
    WindowBinding::BindClientSize(window_, client.right - client.left, client.bottom - client.top,
                                  dpi);
    SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void HostWindow::LetGoOfWindow() {
    SetWindowLongPtrW(hwnd_.get(), GWLP_USERDATA, 0);
    static_cast<void>(hwnd_.release());
}

// Without a host on the window (the messages of its creation, and any after the host has let go
// of it), messages go to the system's default. A handler's exception is held for the message
// loop to throw (held_fault.h): it may not cross the system's frames.
LRESULT CALLBACK HostWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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

LRESULT HostWindow::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (const std::optional<LRESULT> result = HandleOwn(message, wparam, lparam)) {
        return *result;
    }
    switch (message) {
        case kActivateMessage:
            activation_.Run([this] { window_.Activate(); });
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NCDESTROY:
            LetGoOfWindow();
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace zelvane
