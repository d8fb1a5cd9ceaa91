// The platform's side of the one top-level window: it gives a zelvane::Window its native window
// and device context, and turns the window's messages into its Load, Activate and Unload.
#pragma once

#include <windows.h>

#include "platform/runtime.h"

namespace zelvane {

struct WindowHost {
    // Creates the native window for `window` (hidden), sizes its client area from the twips at
    // the display's resolution, fills in its device context and client size, runs Load, then
    // shows it. Activate follows from the message loop.
    explicit WindowHost(Window& window);
    // Destroys the native window if it is still there; Unload does not run.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool IsOpen() const { return hwnd_ != nullptr; }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    void SizeClientArea();
    void OnActivate();
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();

    Window& window_;
    HWND hwnd_ = nullptr;
};

}  // namespace zelvane
