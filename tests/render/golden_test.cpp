// The real renderer on a known seed, hashed: Fire::Show draws three frames at the window's size
// with its seed from the clock seam, and the last picture it presented is hashed. The same
// constant on every platform and build proves that they agree pixel for pixel, from the random
// draws, the floating-point update and the loop over the rows to the colour table and the blit.
#include <gtest/gtest.h>

#include <cstdint>

#include "render/fire.h"
#include "tests/render/gdi_fixtures.h"
#include "tests/render/runtime_fixtures.h"

namespace zelvane {
namespace {

// FNV-1a over the blue, green and red bytes of every pixel, top row first.
std::uint64_t HashPixels(const test::PixelTarget& target) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const std::uint32_t pixel : target.Pixels()) {
        for (const int shift : {0, 8, 16}) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 0x100000001b3;
        }
    }
    return hash;
}

TEST(Golden, ThreeSeededFramesOfTheFireHashToTheSameValueEverywhere) {
    constexpr std::int16_t kWidth = 401;
    constexpr std::int16_t kHeight = 112;
    constexpr std::int32_t kFrames = 3;
    Fire fire;
    test::PixelTarget target(kWidth, kHeight);
    const test::KnownClock clock([] { return std::uint64_t{20261218}; });
    // The first pump of the fourth frame halts the run, after three presentations.
    std::int32_t pumps = 0;
    const test::PumpHook hook([&] {
        if (++pumps == kFrames * kHeight + 1) {
            fire.Halt();
        }
    });
    // Where the platform lets the test see the frame delay, it need not wait for it.
    const test::SleepObserver no_waiting([](std::uint32_t) {});
    fire.Show(target.Hdc(), kWidth, kHeight);
    EXPECT_EQ(pumps, kFrames * kHeight + 1);
    EXPECT_EQ(HashPixels(target), 0xAF4F9F1E3413C941u);
}

}  // namespace
}  // namespace zelvane
