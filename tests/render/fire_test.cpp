// The Fire renderer driven from inside its own event pump, as the window drives it: when frames
// are presented, how Halt ends one run or two nested ones, and what each run leaves behind.
// Every presented frame costs the renderer's 100 ms sleep (unless a test observes the Sleep in
// its place), so the tests present one frame at most, or two.
#include "render/fire.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/runtime_error.h"
#include "platform/runtime.h"
#include "sim/heat_field.h"
#include "sim/random.h"
#include "tests/render/gdi_fixtures.h"
#include "tests/render/gdi_probe.h"
#include "tests/render/runtime_fixtures.h"

namespace zelvane {
namespace {

using test::KnownClock;
using test::kUntouched;
using test::PixelTarget;
using test::PumpHook;
using test::Rgb;
using test::SleepObserver;

// Counts the pumps of a run and halts it at pump `halt_at`; pump height + 1 is the first of the
// second frame, so halting there lets exactly one frame be presented.
struct PumpCounter {
    Fire& fire;
    std::int32_t halt_at;
    std::int32_t pumps = 0;
    void operator()() {
        if (++pumps == halt_at) {
            fire.Halt();
        }
    }
};

std::optional<std::int32_t> Live() {
    return test::LiveGdiObjects();
}

void ExpectNothingLeft(std::optional<std::int32_t> before) {
    if (before) {
        EXPECT_EQ(Live(), before) << "graphics objects left behind";
    }
}

bool IsFireColour(std::uint32_t pixel, const std::array<PaletteEntry, 256>& palette,
                  std::size_t lowest, std::size_t highest) {
    for (std::size_t heat = lowest; heat <= highest; ++heat) {
        if (pixel == Rgb(palette[heat])) {
            return true;
        }
    }
    return false;
}

// The first frame is presented only after every row has been preceded by a pump, computed and
// written. It shows the hot bottom row through the fire palette, the never-computed last column
// black (at width 1 the whole picture is that column), and nothing outside the picture.
TEST(Fire, FirstPresentationFollowsHeightPumpsAndAllRows) {
    const struct { std::int16_t width, height; } sizes[] = {{8, 6}, {2, 3}, {1, 5}};
    const auto palette = BuildPalette();
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Fire fire;
        PixelTarget target(size.width + 2, size.height + 1);
        const auto before = Live();
        const SleepObserver no_waiting([](std::uint32_t) {});
        std::vector<bool> untouched_at_pump;
        PumpCounter counter{fire, size.height + 1};
        PumpHook hook([&] {
            untouched_at_pump.push_back(target.Untouched());
            counter();
        });
        fire.Show(target.Hdc(), size.width, size.height);

        ASSERT_EQ(counter.pumps, size.height + 1);
        for (std::int32_t pump = 0; pump < size.height; ++pump) {
            EXPECT_TRUE(untouched_at_pump[static_cast<std::size_t>(pump)]) << "pump " << pump + 1;
        }
        const std::int32_t last_column = size.width - 1;
        const std::int32_t bottom = size.height - 1;
        for (std::int32_t x = 0; x < last_column; ++x) {
            // 255 - 7r for r in [0, 1); beside the left edge, (0 + 255 + 255) / 3 - 7r.
            const std::size_t hottest = x == 0 ? 170 : 255;
            EXPECT_TRUE(IsFireColour(target.At(x, bottom), palette, hottest - 7, hottest))
                << "column " << x;
        }
        for (std::int32_t y = 0; y < target.Height(); ++y) {
            for (std::int32_t x = last_column; x < target.Width(); ++x) {
                const bool inside = x == last_column && y < size.height;
                EXPECT_EQ(target.At(x, y), inside ? Rgb(palette[0]) : kUntouched) << x << ", " << y;
            }
        }
        for (std::int32_t x = 0; x < last_column; ++x) {
            EXPECT_EQ(target.At(x, size.height), kUntouched) << "column " << x << " below";
        }
        ExpectNothingLeft(before);
    }
}

// A frame computes its rows from the bottom up, each from the row below as this frame left it,
// so the hot row's heat climbs the whole picture in the first frame: every row of it is the heat
// field's, computed bottom-up on the run's seed, and away from the edges row y keeps at least
// 255 - 8 (height - y) of heat (a cooling of under 8 per row). Rows computed from the top down
// would each build on a row not yet computed, and above the bottom row the frame would be black.
TEST(Fire, TheFirstFrameCarriesTheHeatFromTheBottomRowToTheTop) {
    constexpr std::int16_t kWidth = 40;
    constexpr std::int16_t kHeight = 12;
    constexpr std::uint64_t kSeed = 7;
    const auto palette = BuildPalette();
    HeatField field(kWidth, kHeight);
    Random random(kSeed);
    for (std::int16_t y = kHeight - 1; y >= 0; --y) {
        field.ComputeRow(y, random);
    }
    Fire fire;
    PixelTarget target(kWidth, kHeight);
    const KnownClock clock([] { return kSeed; });
    const SleepObserver no_waiting([](std::uint32_t) {});
    PumpCounter counter{fire, kHeight + 1};
    PumpHook hook(std::ref(counter));
    fire.Show(target.Hdc(), kWidth, kHeight);

    // Each check from the bottom up, to its first wrong row (the rows above it then are too).
    constexpr std::int32_t kEdge = kHeight;  // how far in the edges' cold reaches in one frame
    for (std::int32_t y = kHeight - 1; y >= 0; --y) {
        const auto coolest = static_cast<std::size_t>(255 - 8 * (kHeight - y));
        std::int32_t x = kEdge;
        while (x < kWidth - 1 - kEdge && IsFireColour(target.At(x, y), palette, coolest, 255)) {
            ++x;
        }
        if (x < kWidth - 1 - kEdge) {
            ADD_FAILURE() << "row " << y << " is cooler than " << coolest << " at column " << x
                          << " after one frame: the rows are not computed from the bottom up";
            break;
        }
    }
    for (std::int32_t y = kHeight - 1; y >= 0; --y) {
        const auto heat = field.Row(static_cast<std::int16_t>(y));
        std::int32_t x = 0;
        while (x < kWidth && target.At(x, y) == Rgb(palette[heat[static_cast<std::size_t>(x)]])) {
            ++x;
        }
        if (x < kWidth) {
            ADD_FAILURE() << "row " << y << " differs at column " << x
                          << " from the heat field computed from the bottom up on the same seed";
            break;
        }
    }
}

TEST(Fire, HaltBeforeShowHasNoLastingEffect) {
    Fire fire;
    fire.Halt();
    PixelTarget target(4, 3);
    PumpCounter counter{fire, 3 + 1};
    PumpHook hook(std::ref(counter));
    fire.Show(target.Hdc(), 4, 3);
    EXPECT_EQ(counter.pumps, 4);
    EXPECT_FALSE(target.Untouched());
}

TEST(Fire, HaltDuringTheFirstFrameDropsItAndReleasesTheSurface) {
    for (const std::int32_t halt_at : {1, 3, 6}) {
        Fire fire;
        PixelTarget target(8, 6);
        const auto before = Live();
        PumpCounter counter{fire, halt_at};
        PumpHook hook(std::ref(counter));
        fire.Show(target.Hdc(), 8, 6);
        EXPECT_EQ(counter.pumps, halt_at);
        EXPECT_TRUE(target.Untouched()) << "halted at pump " << halt_at;
        ExpectNothingLeft(before);
    }
}

// Each run reseeds from the clock as it starts, reading it once: runs of one Fire on the same
// reading draw the same flames in the same colours, a run on another reading other flames.
TEST(Fire, EachRunReseedsFromTheClock) {
    constexpr std::int16_t kWidth = 32;
    constexpr std::int16_t kHeight = 8;
    Fire fire;
    const std::uint64_t readings[] = {7, 8, 7};
    std::vector<std::uint32_t> frames[3];
    for (std::size_t run = 0; run < 3; ++run) {
        std::int32_t reads = 0;
        const KnownClock clock([&] {
            ++reads;
            return readings[run];
        });
        PixelTarget target(kWidth, kHeight);
        PumpCounter counter{fire, kHeight + 1};
        PumpHook hook(std::ref(counter));
        fire.Show(target.Hdc(), kWidth, kHeight);
        frames[run] = target.Pixels();
        EXPECT_EQ(reads, 1) << "run " << run;
    }
    EXPECT_EQ(frames[0], frames[2]);
    EXPECT_NE(frames[0], frames[1]);
}

// The frame delay, seen through the platform's own Sleep rather than timed: once a frame has
// been presented, one Sleep of 100 ms, and only then the next frame's first pump.
TEST(Fire, SleepsOneHundredMillisecondsAfterEachPresentation) {
    constexpr std::int16_t kWidth = 5;
    constexpr std::int16_t kHeight = 3;
    Fire fire;
    PixelTarget target(kWidth, kHeight);
    std::string trace;
    // Notes a presentation since the last look, and makes the target fresh for the next one.
    const auto look = [&] {
        if (!target.Untouched()) {
            trace += "present ";
            target.Fill(kUntouched);
        }
    };
    const SleepObserver sleeps([&](std::uint32_t milliseconds) {
        look();
        trace += "sleep " + std::to_string(milliseconds) + " ";
    });
    if (!sleeps.Observing()) {
        GTEST_SKIP() << "this platform's probe cannot see a Sleep";
    }
    PumpCounter counter{fire, 2 * kHeight + 1};
    PumpHook hook([&] {
        look();
        trace += "pump ";
        counter();
    });
    fire.Show(target.Hdc(), kWidth, kHeight);
    EXPECT_EQ(trace,
              "pump pump pump present sleep 100 "
              "pump pump pump present sleep 100 "
              "pump ");
}

// A Show entered from the pump of another: the inner run animates on its own surface, one Halt
// ends both, the outer one before it draws anything, and each gives back its own surface.
TEST(Fire, ReenteredShowAndOneHaltEndBothRuns) {
    constexpr std::int16_t kWidth = 6;
    constexpr std::int16_t kHeight = 4;
    Fire fire;
    PixelTarget outer_target(kWidth, kHeight);
    PixelTarget inner_target(kWidth, kHeight);
    const auto before = Live();
    std::optional<std::int32_t> live_in_inner_run;
    std::int32_t outer_pumps = 0;
    std::int32_t inner_pumps = 0;
    bool inside_inner = false;
    PumpHook hook([&] {
        if (inside_inner) {
            if (++inner_pumps == kHeight + 1) {
                live_in_inner_run = Live();
                fire.Halt();
            }
            return;
        }
        if (++outer_pumps == 1) {
            inside_inner = true;
            fire.Show(inner_target.Hdc(), kWidth, kHeight);
            inside_inner = false;
        }
    });
    fire.Show(outer_target.Hdc(), kWidth, kHeight);

    EXPECT_EQ(outer_pumps, 1);
    EXPECT_EQ(inner_pumps, kHeight + 1);
    EXPECT_TRUE(outer_target.Untouched());
    EXPECT_FALSE(inner_target.Untouched());
    if (before) {
        EXPECT_EQ(live_in_inner_run, *before + 4) << "two surfaces, a context and section each";
    }
    ExpectNothingLeft(before);
}

// A height of 32767 leaves no 16-bit room for the heat field's hot row.
TEST(Fire, SizeOverflowRaises) {
    Fire fire;
    PixelTarget target(1, 1);
    const auto before = Live();
    PumpCounter counter{fire, -1};
    PumpHook hook(std::ref(counter));
    EXPECT_THROW(fire.Show(target.Hdc(), 1, 32767), RuntimeError);
    EXPECT_EQ(counter.pumps, 0);
    EXPECT_TRUE(target.Untouched());
    ExpectNothingLeft(before);  // unwinding releases the surface
}

// A Show that can make no surface: an empty picture, or a creation that fails (no context, or a
// context but no section). It returns at once, without a pump, a drawing or anything left behind,
// and it leaves Running set, as every Show does from its start: only Halt clears it. Started from
// the pump of a run that was halted just before, it therefore sets that run going again, which
// goes on to present its frame.
struct NoSurfaceCase {
    const char* name;
    std::int16_t width, height;
    std::int32_t fail_after;  // successful creations before the injected failure; -1: none
};

void PrintTo(const NoSurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const testing::TestParamInfo<NoSurfaceCase>& info) {
    return info.param.name;
}

class FireWithoutSurface : public testing::TestWithParam<NoSurfaceCase> {};

TEST_P(FireWithoutSurface, ShowReturnsAtOnceAndLeavesRunningSet) {
    const NoSurfaceCase& c = GetParam();
    constexpr std::int16_t kWidth = 6;
    constexpr std::int16_t kHeight = 4;
    Fire fire;
    PixelTarget outer_target(kWidth, kHeight);
    PixelTarget inner_target(8, 8);
    const auto before = Live();
    bool injected = true;
    std::optional<std::int32_t> live_before_inner;
    std::optional<std::int32_t> live_after_inner;
    std::int32_t outer_pumps = 0;
    std::int32_t inner_pumps = 0;
    bool inside_inner = false;
    const SleepObserver no_waiting([](std::uint32_t) {});
    PumpHook hook([&] {
        if (inside_inner) {
            ++inner_pumps;
            return;
        }
        if (++outer_pumps == kHeight + 1) {
            fire.Halt();
        } else if (outer_pumps == 1) {
            fire.Halt();
            injected = c.fail_after < 0 || test::FailGdiCreationAfter(c.fail_after);
            if (!injected) {
                return;
            }
            live_before_inner = Live();
            inside_inner = true;
            fire.Show(inner_target.Hdc(), c.width, c.height);
            inside_inner = false;
            live_after_inner = Live();
        }
    });
    fire.Show(outer_target.Hdc(), kWidth, kHeight);
    if (!injected) {
        GTEST_SKIP() << "this platform's probe cannot make a creation fail";
    }

    EXPECT_EQ(inner_pumps, 0);
    EXPECT_TRUE(inner_target.Untouched());
    EXPECT_EQ(live_after_inner, live_before_inner) << "graphics objects left behind";
    EXPECT_EQ(outer_pumps, kHeight + 1) << "the halted run did not go on";
    EXPECT_FALSE(outer_target.Untouched());
    ExpectNothingLeft(before);
}

INSTANTIATE_TEST_SUITE_P(
    Fire, FireWithoutSurface,
    testing::Values(NoSurfaceCase{"NoWidth", 0, 5, -1}, NoSurfaceCase{"NoHeight", 5, 0, -1},
                    NoSurfaceCase{"NoSize", 0, 0, -1}, NoSurfaceCase{"NegativeWidth", -5, 5, -1},
                    NoSurfaceCase{"NegativeHeight", 5, -5, -1}, NoSurfaceCase{"NoContext", 4, 4, 0},
                    NoSurfaceCase{"NoSection", 4, 4, 1}),
    CaseName);

}  // namespace
}  // namespace zelvane
