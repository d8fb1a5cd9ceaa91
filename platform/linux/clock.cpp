// The clock that seeds the fire: the wall clock in nanoseconds.
#include <chrono>
#include <cstdint>

#include "platform/backend.h"

namespace zelvane {

std::uint64_t ReadSystemClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace zelvane
