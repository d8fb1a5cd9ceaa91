// The Fire renderer driven from inside its own event pump, as the window drives it: when frames
// are presented, how Halt ends one run or two nested ones, and what each run leaves behind.
// Every presented frame costs the renderer's 100 ms sleep (unless a test observes the Sleep in
// its place), so the tests present one frame at most, or two.
#include "render/fire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "sim/runtime_error.h"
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

TEST(Fire, BuildsThePaletteAtCreationAndIsNotRunning) {
    const Fire fire;
    const auto expected = BuildPalette();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Rgb(fire.Palette()[i]), Rgb(expected[i])) << "entry " << i;
    }
    EXPECT_FALSE(fire.Running());
}

// The first frame is presented only after every row has been preceded by a pump, computed and
// written; it then shows the hot bottom row and the never-computed, black last column.
TEST(Fire, FirstPresentationFollowsHeightPumpsAndAllRows) {
    constexpr std::int16_t kWidth = 8;
    constexpr std::int16_t kHeight = 6;
    Fire fire;
    PixelTarget target(kWidth + 2, kHeight + 2);
    const auto before = Live();
    std::vector<bool> untouched_at_pump;
    PumpCounter counter{fire, kHeight + 1};
    PumpHook hook([&] {
        untouched_at_pump.push_back(target.Untouched());
        counter();
    });
    fire.Show(target.Hdc(), kWidth, kHeight);

    ASSERT_EQ(counter.pumps, kHeight + 1);
    for (std::int32_t pump = 0; pump < kHeight; ++pump) {
        EXPECT_TRUE(untouched_at_pump[static_cast<std::size_t>(pump)]) << "pump " << pump + 1;
    }
    const auto& palette = fire.Palette();
    for (std::int32_t x = 1; x < kWidth - 1; ++x) {  // 255 - 7r for r in [0, 1)
        EXPECT_TRUE(IsFireColour(target.At(x, kHeight - 1), palette, 248, 255)) << "column " << x;
    }
    EXPECT_TRUE(IsFireColour(target.At(0, kHeight - 1), palette, 163, 170));  // 170 - 7r
    for (std::int32_t y = 0; y < kHeight; ++y) {
        EXPECT_EQ(target.At(kWidth - 1, y), Rgb(palette[0])) << "row " << y;
        EXPECT_EQ(target.At(kWidth, y), kUntouched) << "row " << y;
    }
    EXPECT_FALSE(fire.Running());
    ExpectNothingLeft(before);
}

TEST(Fire, HaltBeforeShowHasNoLastingEffect) {
    Fire fire;
    fire.Halt();
    PixelTarget target(4, 3);
    bool running_in_pump = false;
    PumpCounter counter{fire, 3 + 1};
    PumpHook hook([&] {
        running_in_pump = fire.Running();
        counter();
    });
    fire.Show(target.Hdc(), 4, 3);
    EXPECT_TRUE(running_in_pump);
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
        EXPECT_FALSE(fire.Running());
        ExpectNothingLeft(before);
    }
}

TEST(Fire, WidthOneIsABlackColumn) {
    constexpr std::int16_t kHeight = 5;
    Fire fire;
    PixelTarget target(3, kHeight + 1);
    PumpCounter counter{fire, kHeight + 1};
    PumpHook hook(std::ref(counter));
    fire.Show(target.Hdc(), 1, kHeight);
    for (std::int32_t y = 0; y <= kHeight; ++y) {
        EXPECT_EQ(target.At(0, y), y < kHeight ? Rgb(fire.Palette()[0]) : kUntouched);
        EXPECT_EQ(target.At(1, y), kUntouched);
    }
}

TEST(Fire, AnEmptyPictureReturnsAtOnce) {
    const struct {
        std::int16_t width, height;
    } cases[] = {{0, 5}, {5, 0}, {0, 0}, {-5, 5}, {5, -5}};
    for (const auto& c : cases) {
        Fire fire;
        PixelTarget target(6, 6);
        PumpCounter counter{fire, -1};
        PumpHook hook(std::ref(counter));
        fire.Show(target.Hdc(), c.width, c.height);
        EXPECT_EQ(counter.pumps, 0) << c.width << " x " << c.height;
        EXPECT_TRUE(target.Untouched());
        EXPECT_TRUE(fire.Running());  // nothing ran that could clear it
    }
}

// Each run reseeds from the clock as it starts, reading it once: runs on the same reading draw
// the same flames, a run on another reading other flames, and all of them leave the palette as
// it was built.
TEST(Fire, EachRunReseedsFromTheClockAndLeavesThePalette) {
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
    const auto expected = BuildPalette();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Rgb(fire.Palette()[i]), Rgb(expected[i])) << "entry " << i;
    }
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
    EXPECT_FALSE(fire.Running());
    if (before) {
        EXPECT_EQ(live_in_inner_run, *before + 4) << "two surfaces, a context and section each";
    }
    ExpectNothingLeft(before);
}

TEST(Fire, NoSurfaceEndsShowQuietly) {
    for (const std::int32_t successes : {0, 1}) {
        Fire fire;
        PixelTarget target(4, 4);
        const auto before = Live();
        if (!test::FailGdiCreationAfter(successes)) {
            GTEST_SKIP() << "this platform's probe cannot make a creation fail";
        }
        PumpCounter counter{fire, -1};
        PumpHook hook(std::ref(counter));
        fire.Show(target.Hdc(), 4, 4);
        EXPECT_EQ(counter.pumps, 0);
        EXPECT_TRUE(target.Untouched());
        EXPECT_TRUE(fire.Running());
        ExpectNothingLeft(before);
    }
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

}  // namespace
}  // namespace zelvane
