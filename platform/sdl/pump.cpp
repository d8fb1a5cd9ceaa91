// The event pump: delivers the SDL events pending at the call to the window host, then runs the
// idle hook. Without SDL's video subsystem there are no events, and only the hook runs.
#include <SDL.h>

#include <chrono>

#include "platform/pump_hook.h"
#include "platform/runtime.h"
#include "platform/sdl/window_host.h"

namespace zelvane {
namespace {

// Reading the display connection costs SDL several system calls, and the fire pumps once a
// row: 112 times a frame, all within a fraction of a millisecond. So the connection is read at
// most once a millisecond (always on the first pump after the frame delay), and SDL is asked to
// pump only when the display has sent something; events that SDL already holds are delivered
// on every call.
bool ConnectionDue() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last_read;
    const Clock::time_point now = Clock::now();
    if (now - last_read < std::chrono::milliseconds(1)) {
        return false;
    }
    last_read = now;
    return true;
}

void DeliverSdlEvents() {
    if (ConnectionDue() && WindowHost::InputWaiting()) {
        SDL_PumpEvents();
    }
    // Counted first, so that events raised by the handlers wait for the next pump.
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    while (pending-- > 0 &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        WindowHost::Deliver(event);
    }
}

}  // namespace

void DeliverPendingEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        DeliverSdlEvents();
    }
    RunPumpHook();
}

}  // namespace zelvane
