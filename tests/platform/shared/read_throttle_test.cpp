// The pumps' throttle: the first question is always asked, then at most one a millisecond, and
// the first after a pause (the frame delay) always.
#include "platform/shared/read_throttle.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = ReadThrottle::Clock;

TEST(ReadThrottle, AsksAtMostOnceAMillisecondAndAlwaysAfterAPause) {
    // Any time will do as the start, even the clock's own zero.
    for (const Clock::time_point start : {Clock::time_point{}, Clock::now()}) {
        ReadThrottle throttle;
        EXPECT_TRUE(throttle.Due(start));
        EXPECT_FALSE(throttle.Due(start));
        EXPECT_FALSE(throttle.Due(start + microseconds(999)));
        // Counted from the last yes, not from the last question.
        EXPECT_TRUE(throttle.Due(start + milliseconds(1)));
        EXPECT_FALSE(throttle.Due(start + microseconds(1999)));
        EXPECT_TRUE(throttle.Due(start + milliseconds(101)));
        EXPECT_FALSE(throttle.Due(start + microseconds(101500)));
    }
}

}  // namespace
}  // namespace zelvane
