// The frame delay on a desktop: the thread blocks, and the display server keeps the window.
#include <chrono>
#include <thread>

#include "platform/backend.h"

namespace zelvane {

void SuspendFor(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zelvane
