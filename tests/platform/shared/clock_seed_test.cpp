// The clock seed, the same on every backend: the clock's reading, nudged forward whenever the
// clock stands still or goes back, so that no two seeds are alike; and the seam that gives the
// fire a known clock.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace zelvane {
namespace {

// Readings in turn, then the last one again and again.
class Readings {
public:
    explicit Readings(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
    std::uint64_t operator()() {
        const std::uint64_t value = values_[next_];
        next_ = next_ + 1 < values_.size() ? next_ + 1 : next_;
        return value;
    }

private:
    std::vector<std::uint64_t> values_;
    std::size_t next_ = 0;
};

TEST(ClockSeed, IsTheReadingUnlessTheClockHasNotMovedOn) {
    const struct {
        const char* name;
        std::vector<std::uint64_t> readings;
        std::vector<std::uint64_t> seeds;
    } cases[] = {
        {"a clock that moves on", {5, 9, 20}, {5, 9, 20}},
        {"a clock that stands still", {5}, {5, 6, 7}},
        {"a clock that goes back", {100, 50, 200}, {100, 101, 200}},
        {"a clock at zero", {0}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetClockReading(Readings(c.readings));  // forgets the seeds of the case before
        for (const std::uint64_t seed : c.seeds) {
            EXPECT_EQ(ClockSeed(), seed);
        }
    }
    SetClockReading({});
}

TEST(ClockSeed, FromTheSystemsClockDiffersFromCallToCall) {
    SetClockReading({});
    const std::uint64_t first = ClockSeed();
    EXPECT_NE(first, 0u);
    EXPECT_NE(ClockSeed(), first);
}

}  // namespace
}  // namespace zelvane
