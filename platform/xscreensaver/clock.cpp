// The clock that seeds the hack's fire: the wall clock in nanoseconds.
#include <time.h>

#include <cstdint>

#include "platform/backend.h"

namespace zelvane {

std::uint64_t ReadSystemClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace zelvane
