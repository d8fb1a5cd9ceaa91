// The system clock as each backend reads it (platform/<platform>/clock.cpp): the raw value that
// ClockSeed (platform/clock_seed.cpp) turns into seeds.
#pragma once

#include <cstdint>

namespace zelvane {

// The current time in the finest units the system offers; it need not be steady or unique.
std::uint64_t ReadSystemClock();

}  // namespace zelvane
