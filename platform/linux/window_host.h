// The platform's side of the one top-level window: it gives a zelvane::Window its native window
// and device context, and turns SDL's window events into the window's Load, Activate and Unload.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/linux/native_window.h"
#include "platform/runtime.h"
#include "platform/shared/open_host.h"

union SDL_Event;

namespace zelvane {

struct WindowHost {
    // Creates the native window for `window` (hidden), fills in its device context and client
    // size, runs Load, then shows it. Activate follows from the event loop, once it is visible.
    explicit WindowHost(Window& window);
    // Takes the native window away if it is still there; Unload does not run.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool IsOpen() const { return native_ != nullptr; }

    // Hands one event to the open window's handlers; with no window open it is dropped.
    static void Deliver(const SDL_Event& event);
    // Whether SDL has anything to read from the display for the open window; with no window
    // open, always (then only SDL knows).
    static bool InputWaiting();

private:
    void Handle(const SDL_Event& event);
    void ActivateOnce();
    void Activate();
    void Rescale();
    void Close();
    void Destroy();

    Window& window_;
    std::unique_ptr<NativeWindow> native_;
    bool activated_ = false;
    OpenHost<WindowHost> open_{this};  // last: the host is open once its window is made
};

}  // namespace zelvane
