// The clock seed for the fire's random generator: the system time in 100 ns units, with the
// performance counter's finer ticks mixed into its low bits, nudged forward when two calls
// would give the same value, so that every call gives a new seed.
#include <windows.h>

#include <cstdint>

#include "platform/runtime.h"

namespace zelvane {
namespace {

std::uint64_t SystemTime() {
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

std::uint64_t PerformanceCounter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<std::uint64_t>(counter.QuadPart);
}

}  // namespace

std::uint64_t ClockSeed() {
    static std::uint64_t last = 0;
    std::uint64_t seed = SystemTime() ^ (PerformanceCounter() & 0xFFFFu);
    if (seed <= last) {
        seed = last + 1;
    }
    last = seed;
    return seed;
}

}  // namespace zelvane
