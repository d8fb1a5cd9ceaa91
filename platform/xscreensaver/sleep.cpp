// The hack's frame delay: a wait on the X connection and the stop signals, in which the open
// saver host reads what arrives, so that a stop, a new size or the window's loss ends the delay
// at once rather than after it. Otherwise the delay lasts its full length.
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/xscreensaver/hack_host.h"

namespace zelvane {

void SuspendFor(std::uint32_t milliseconds) {
    const auto deadline = HackHost::Clock::now() + std::chrono::milliseconds(milliseconds);
    if (HackHost* host = HackHost::Open()) {
        host->WaitUntil(deadline);
        return;
    }
    std::this_thread::sleep_until(deadline);
}

}  // namespace zelvane
