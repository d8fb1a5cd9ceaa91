// The clock that seeds the fire: the system time in 100 ns units, with the performance
// counter's finer ticks mixed into its low bits.
#include <windows.h>

#include <cstdint>

#include "platform/backend.h"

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

std::uint64_t ReadSystemClock() {
    return SystemTime() ^ (PerformanceCounter() & 0xFFFFu);
}

}  // namespace zelvane
