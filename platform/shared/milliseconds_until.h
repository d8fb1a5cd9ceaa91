// The time left before a deadline, in the whole milliseconds that poll() waits.
#pragma once

#include <chrono>

namespace zelvane {

// Rounded up, so that a wait never ends before its deadline; 0 once the deadline has passed.
inline int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace zelvane
