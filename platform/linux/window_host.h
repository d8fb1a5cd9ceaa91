// The platform's side of the one top-level window: SDL's window events turned into the window's
// life (platform/shared/window_life.h) over its native window.
#pragma once

#include "platform/linux/native_window.h"
#include "platform/runtime.h"
#include "platform/shared/window_life.h"

union SDL_Event;

namespace zelvane {

struct WindowHost {
    // The native window for `window` made hidden, bound, loaded, then shown. Activate follows
    // from the event loop, once it is first exposed.
    explicit WindowHost(Window& window);

    bool IsOpen() const { return life_.IsOpen(); }

    // Hands one event to the open window's handlers; with no window open it is dropped.
    static void Deliver(const SDL_Event& event);
    // Whether SDL has anything to read from the display for the open window; with no window
    // open, always (then only SDL knows).
    static bool InputWaiting();

private:
    void Handle(const SDL_Event& event);
    void Rescale();

    WindowLife<WindowHost, NativeWindow> life_;
};

}  // namespace zelvane
