// The base of the program's window host and the screen saver's: the window class, the window
// procedure, which finds its host on the window itself (GWLP_USERDATA) from the end of the host's
// construction until the window goes, the window owned so that no message reaches a host that is
// going, the binding of its client area, activation once from a posted message, and the end of
// the window (WM_NCDESTROY). A host kind adds its window's making, its own messages, its close
// and its destruction.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <type_traits>

#include "platform/runtime.h"
#include "platform/shared/once_activation.h"

namespace zelvane {

class HostWindow {
public:
    // Posted once the window is shown, so that Activate runs from the message loop, not from the
    // start-up code. Activate runs for the first one only.
    static constexpr UINT kActivateMessage = WM_APP + 1;

    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

protected:
    // Takes the host off its window, then destroys the window.
    struct WindowCloser {
        void operator()(HWND hwnd) const;
    };
    using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

    explicit HostWindow(Window& window) : window_(window) {}
    virtual ~HostWindow() = default;

    // CS_OWNDC: the window keeps one device context of its own, valid for the whole animation
    // and gone with the window (no ReleaseDC); a black background until the first frame. Throws
    // PlatformError, with `failure` and the system's reason, when the class cannot be
    // registered.
    static void RegisterHostClass(HINSTANCE instance, const wchar_t* class_name, HICON icon,
                                  HICON small_icon, HCURSOR cursor, const char* failure);
    // The window's own device context and its client area, at `dpi`; then messages reach this
    // host (Load may pump them), and hwnd_ takes it off the window again on every way out, a
    // Load that throws among them.
    void BindAndAttach(int dpi);
    // The window is left to go with the process: no later message finds this host.
    void LetGoOfWindow();

    // A message of the kind's own, before the shared ones: its result when it is handled.
    virtual std::optional<LRESULT> HandleOwn(UINT message, WPARAM wparam, LPARAM lparam) = 0;
    virtual void OnClose() = 0;    // WM_CLOSE
    virtual void OnDestroy() = 0;  // WM_DESTROY: the device context goes with the window

    Window& window_;
    OwnedWindow hwnd_;  // empty once the window has been destroyed

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    OnceActivation activation_;
};

}  // namespace zelvane
