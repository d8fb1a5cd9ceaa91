// What the program's window host and the screen saver's share: the window class, a window owned
// so that no message reaches a host that is going, and the one window procedure, which finds its
// host on the window itself (GWLP_USERDATA) from the end of the host's construction until the
// window goes; without one, messages go to the system's default.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/win32/held_fault.h"

namespace zelvane {

// CS_OWNDC: the window keeps one device context of its own, valid for the whole animation, and
// gone with the window (no ReleaseDC). A black background until the first frame. Throws
// PlatformError, with `failure` and the system's reason, when the class cannot be registered.
void RegisterHostClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* class_name,
                       HICON icon, HICON small_icon, HCURSOR cursor, const char* failure);

// Takes the host off its window, then destroys the window.
struct WindowCloser {
    void operator()(HWND hwnd) const {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

// From here on messages reach `host`; the owned window takes it off again on every way out.
template <class Host>
void AttachHost(const OwnedWindow& hwnd, Host* host) {
    SetWindowLongPtrW(hwnd.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
}

// The window is gone (WM_NCDESTROY), or left to go with the process: nothing is left to destroy,
// and no later message finds the host.
inline void LetGoOfWindow(OwnedWindow& hwnd) {
    SetWindowLongPtrW(hwnd.get(), GWLP_USERDATA, 0);
    static_cast<void>(hwnd.release());
}

// A handler's exception is held for the message loop to throw (held_fault.h): it may not cross
// the system's frames.
template <class Host>
LRESULT CALLBACK HostProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<Host*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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

}  // namespace zelvane
