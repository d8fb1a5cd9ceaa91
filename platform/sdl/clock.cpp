// The clock seed for the fire's random generator: the wall clock in nanoseconds, nudged forward
// when two calls fall on the same tick, so that every call gives a new seed.
#include <chrono>
#include <cstdint>

#include "platform/runtime.h"

namespace zelvane {

std::uint64_t ClockSeed() {
    static std::uint64_t last = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    auto seed = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    if (seed <= last) {
        seed = last + 1;
    }
    last = seed;
    return seed;
}

}  // namespace zelvane
