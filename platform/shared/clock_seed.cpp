// ClockSeed and SetClockReading, the same on every platform: a seed is the clock's reading,
// nudged forward when the clock has not moved on since the last seed (or went back), so that
// every call gives a new seed, and two runs started within one tick still draw different fires.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/backend.h"
#include "platform/runtime.h"

namespace zelvane {
namespace {

struct SeedClock {
    std::function<std::uint64_t()> reading;  // empty: the system's clock
    std::uint64_t last = 0;
};

SeedClock& TheSeedClock() {
    static SeedClock clock;
    return clock;
}

}  // namespace

std::uint64_t ClockSeed() {
    SeedClock& clock = TheSeedClock();
    std::uint64_t seed = clock.reading ? clock.reading() : ReadSystemClock();
    if (seed <= clock.last) {
        seed = clock.last + 1;
    }
    clock.last = seed;
    return seed;
}

void SetClockReading(std::function<std::uint64_t()> reading) {
    TheSeedClock() = SeedClock{std::move(reading), 0};
}

}  // namespace zelvane
