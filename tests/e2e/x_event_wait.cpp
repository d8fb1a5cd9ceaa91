#include "tests/e2e/x_event_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace zelvane::e2e {

bool WaitForXEvent(Display* display, Clock::time_point deadline) {
    // The flush sends what the caller asked for, whose answer may be the event it waits for.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) {
        return true;
    }
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        const int ready = poll(&connection, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        // Readable may be a reply or an error, or part of an event: only a whole event counts.
        if (ready > 0 && XEventsQueued(display, QueuedAfterReading) > 0) {
            return true;
        }
    }
}

}  // namespace zelvane::e2e
