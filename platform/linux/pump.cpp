// The event pump: delivers the SDL events pending at the call to the window host (the shared
// DeliverPendingEvents runs the idle hook after it). Events are read and delivered at most once a
// millisecond (read_throttle.h). Without SDL's video subsystem there are no events to deliver.
#include <SDL.h>

#include "platform/backend.h"
#include "platform/linux/window_host.h"
#include "platform/shared/read_throttle.h"

namespace zelvane {
namespace {

ReadThrottle reads;

// The display connection is read only when it has sent something.
void DeliverSdlEvents() {
    if (!reads.Due(ReadThrottle::Clock::now())) {
        return;
    }
    if (WindowHost::InputWaiting()) {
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

void DeliverNativeEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        DeliverSdlEvents();
    }
}

}  // namespace zelvane
