// The saver's frame delay: the protocol's wait, in which its host reads what arrives, so that a
// touch, a stop or the screen's loss ends the delay at once rather than after it; with no
// protocol set, a wait that a stop signal cuts short.
#include <poll.h>

#include <chrono>

#include "platform/backend.h"
#include "platform/idle_saver/native_events.h"
#include "platform/shared/milliseconds_until.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {

void SuspendFor(std::uint32_t milliseconds) {
    const auto deadline = NativeEvents::Clock::now() + std::chrono::milliseconds(milliseconds);
    if (const NativeEvents& events = CurrentNativeEvents(); events.wait_until != nullptr) {
        events.wait_until(deadline);
        return;
    }
    for (int left = MillisecondsUntil(deadline); left > 0 && !StopRequested();
         left = MillisecondsUntil(deadline)) {
        pollfd stop{StopSignalDescriptor(), POLLIN, 0};
        poll(&stop, stop.fd >= 0 ? 1 : 0, left);
    }
}

}  // namespace zelvane
