// The platform's side of the one top-level window: it gives a zelvane::Window its native window
// and device context, and turns the window's messages into its Load, Activate and Unload.
#pragma once

#include <windows.h>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/shared/once_activation.h"
#include "platform/win32/host_window.h"

namespace zelvane {

struct WindowHost {
    // Posted once the window is shown, so that Activate runs from the message loop, not from the
    // start-up code. Activate runs for the first one only.
    static constexpr UINT kActivateMessage = WM_APP + 1;

    // Creates the native window for `window` (hidden), sizes its client area from the twips at
    // the display's resolution, fills in its device context and client size, runs Load, then
    // shows it. Activate follows from the message loop. Whatever it throws, the window made so
    // far goes with it.
    explicit WindowHost(Window& window);
    // Destroys the native window if it is still there; Unload does not run.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool IsOpen() const { return hwnd_ != nullptr; }

    // The window's messages, from HostProcedure (host_window.h).
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
    void SizeClientArea();
    void OnClose();

    Window& window_;
    OwnedWindow hwnd_;  // empty once the window has been destroyed
    OnceActivation activation_;
};

}  // namespace zelvane
