// The event pump: delivers the SDL events pending at the call to the window host, then runs the
// idle hook. Without SDL's video subsystem there are no events, and only the hook runs.
#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/posix/window_host.h"
#include "platform/runtime.h"

namespace zelvane {
namespace {

std::function<void()>& PumpHook() {
    static std::function<void()> hook;
    return hook;
}

void DeliverPendingEvents() {
    SDL_PumpEvents();
    // Counted first, so that events raised by the handlers wait for the next pump.
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    while (pending-- > 0 &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        WindowHost::Deliver(event);
    }
}

}  // namespace

void DoEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        DeliverPendingEvents();
    }
    // A copy, so that a hook may replace or remove itself while it runs.
    if (std::function<void()> hook = PumpHook()) {
        hook();
    }
}

void SetPumpHook(std::function<void()> hook) {
    PumpHook() = std::move(hook);
}

}  // namespace zelvane
