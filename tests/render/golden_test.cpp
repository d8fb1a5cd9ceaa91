// A seeded run of the heat field through the frame surface, hashed: the same constant on every
// platform and build proves that they agree pixel for pixel, from the random draws and the
// floating-point update to the colour table and the blit.
#include <gtest/gtest.h>

#include <cstdint>

#include "render/frame_surface.h"
#include "sim/fire_palette.h"
#include "sim/heat_field.h"
#include "sim/random.h"
#include "tests/render/gdi_fixtures.h"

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

TEST(Golden, SeededFramesHashToTheSameValueEverywhere) {
    constexpr std::int16_t kWidth = 401;
    constexpr std::int16_t kHeight = 112;
    constexpr int kFrames = 3;
    HeatField field(kWidth, kHeight);
    Random random(20261218);
    std::optional<FrameSurface> surface = FrameSurface::Create(kWidth, kHeight, BuildPalette());
    ASSERT_TRUE(surface.has_value());
    test::PixelTarget target(kWidth, kHeight);
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::int16_t y = kHeight - 1; y >= 0; --y) {
            field.ComputeRow(y, random);
            surface->WriteRow(y, field.Row(y));
        }
        surface->Present(target.Hdc());
    }
    EXPECT_EQ(HashPixels(target), 0xAF4F9F1E3413C941u);
}

}  // namespace
}  // namespace zelvane
