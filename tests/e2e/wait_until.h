// The one way the end-to-end harness waits: it checks a condition, and between checks lets the
// thing it watches speak (reads a display's events, or merely sleeps a few milliseconds), until
// the condition holds or the time is up.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/program.h"

namespace zelvane::e2e {

// Sleeps until `deadline`, or 5 ms at most: short enough that a wait ends within a few
// milliseconds of what it waits for, long enough that the harness stays off the processor.
inline void Nap(Clock::time_point deadline) {
    std::this_thread::sleep_for(std::clamp<Clock::duration>(
        deadline - Clock::now(), Clock::duration::zero(), std::chrono::milliseconds(5)));
}

// True once `done` holds, false if it still does not once `timeout` has passed. `between` is
// called between checks with the deadline, and returns by it.
template <class Done, class Between = void (*)(Clock::time_point)>
bool WaitUntil(Done&& done, Clock::duration timeout, Between&& between = Nap) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        between(deadline);
    }
}

}  // namespace zelvane::e2e
