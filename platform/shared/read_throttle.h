// How often an event pump asks the system what has arrived. The fire pumps once a row, 112 times
// a frame and all within a fraction of a millisecond, and each question costs system calls (the
// display connection under SDL), or under Wine a round trip to its server (20 to 30 us: more than
// the whole frame's computation). So a pump asks at most once a millisecond. The first pump after
// the frame delay always asks, so whatever arrived during the delay is delivered before the next
// frame is computed.
#pragma once

#include <chrono>

namespace zelvane {

class ReadThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::milliseconds(1);

    // Whether to ask at `now`: a millisecond or more since the last time this said yes, or never
    // said yes before.
    bool Due(Clock::time_point now) {
        if (asked_ && now - last_asked_ < kInterval) {
            return false;
        }
        asked_ = true;
        last_asked_ = now;
        return true;
    }

private:
    bool asked_ = false;
    Clock::time_point last_asked_;
};

}  // namespace zelvane
