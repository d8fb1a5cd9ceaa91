// The frame surface on the platform's own graphics interface: row placement, colours,
// clipping of the presentation, failure paths and release.
#include "render/frame_surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/runtime_error.h"
#include "tests/render/gdi_fixtures.h"
#include "tests/render/gdi_probe.h"

namespace zelvane {
namespace {

using test::kUntouched;
using test::PixelTarget;
using test::Rgb;

// Most of these tests create a surface, fill it with WriteRow, present it into a PixelTarget and
// compare the target's pixels with the palette's colours; pixels that no presentation reached
// still hold kUntouched. Others check that bad rows, bad sizes and use after release are refused.
// The FrameSurfaceObjects tests count live graphics objects against a baseline taken in SetUp, and
// skip where the probe cannot count them. MakeSurface turns a failed creation into an exception,
// so tests that expect a failure call FrameSurface::Create directly.
FrameSurface MakeSurface(std::int16_t width, std::int16_t height,
                         const std::array<PaletteEntry, 256>& palette) {
    std::optional<FrameSurface> surface = FrameSurface::Create(width, height, palette);
    if (!surface) {
        throw std::runtime_error("the platform made no frame surface");
    }
    // `*surface` is an lvalue, so without the move the return would ask for a copy.
    return std::move(*surface);
}

std::vector<std::uint8_t> Filled(std::int16_t width, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width), value);
}

// Each row lands where the platform reads it, at widths that need 0 to 3 bytes of padding per
// row (the window's 401 among them): a row written to the wrong memory row shows up flipped (the
// section is stored bottom-up), one written a wrong row length apart shows up sheared.
TEST(FrameSurface, EachRowIsPresentedInItsPlaceAtEveryWidth) {
    constexpr std::int16_t kHeight = 4;
    const auto palette = test::DistinctPalette();
    // The sum wraps modulo 256: (4, 3) gives 179, and (300, 0) gives 2101, stored as 53.
    // Neighbours in a row differ by 7 and the four rows of a column by multiples of 50, so a
    // shifted or swapped row changes the index everywhere.
    const auto index = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::uint8_t>(x * 7 + y * 50 + 1);
    };
    const std::int16_t widths[] = {1, 2, 3, 4, 5, 256, 401};
    for (const std::int16_t width : widths) {
        FrameSurface surface = MakeSurface(width, kHeight, palette);
        for (std::int16_t y = 0; y < kHeight; ++y) {
            std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
            for (std::int32_t x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x)] = index(x, y);
            }
            surface.WriteRow(y, row);
        }
        PixelTarget target(width, kHeight);
        surface.Present(target.Hdc());
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                // ASSERT stops at the first wrong pixel; at width 401 a sheared picture could
                // otherwise report up to 1604 failures.
                ASSERT_EQ(target.At(x, y), Rgb(palette[index(x, y)]))
                    << "width " << width << ": " << x << ", " << y;
            }
        }
    }
}

TEST(FrameSurface, EveryIndexIsPresentedThroughTheColourTable) {
    // The fire's palette is the one shown in use; in the distinct one no two entries are equal, so
    // a wrong index cannot pass by sharing a colour.
    for (const auto& palette : {BuildPalette(), test::DistinctPalette()}) {
        FrameSurface surface = MakeSurface(256, 1, palette);
        std::vector<std::uint8_t> row(256);
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = static_cast<std::uint8_t>(i);
        }
        surface.WriteRow(0, row);
        PixelTarget target(256, 1);
        surface.Present(target.Hdc());
        for (std::int32_t x = 0; x < 256; ++x) {
            ASSERT_EQ(target.At(x, 0), Rgb(palette[static_cast<std::size_t>(x)])) << "index " << x;
        }
    }
}

// A fresh section is all index 0; the presentation covers the picture and nothing else.
TEST(FrameSurface, PresentsThePictureAtTheOriginAndNothingOutsideIt) {
    const auto palette = BuildPalette();
    FrameSurface surface = MakeSurface(5, 3, palette);
    // Only the bottom picture row is written. Rows 0 and 1 keep the section's initial index 0, so
    // a flipped picture would show 255 at the top.
    surface.WriteRow(2, Filled(5, 255));
    PixelTarget target(8, 6);
    surface.Present(target.Hdc());
    for (std::int32_t y = 0; y < 6; ++y) {
        for (std::int32_t x = 0; x < 8; ++x) {
            const bool inside = x < 5 && y < 3;
            // The target is 3 columns and 3 rows larger than the picture, which leaves a margin on
            // the right and below that must stay kUntouched.
            const std::uint32_t expected = !inside ? kUntouched : Rgb(palette[y == 2 ? 255 : 0]);
            EXPECT_EQ(target.At(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(FrameSurface, PresentationIsClippedToASmallerTarget) {
    const auto palette = BuildPalette();
    FrameSurface surface = MakeSurface(6, 6, palette);
    for (std::int16_t y = 0; y < 6; ++y) {
        // One index throughout: this test asks only that the 2 x 3 target is fully drawn, not
        // which source pixel lands where.
        surface.WriteRow(y, Filled(6, 200));
    }
    PixelTarget target(2, 3);
    surface.Present(target.Hdc());
    for (const std::uint32_t pixel : target.Pixels()) {
        EXPECT_EQ(pixel, Rgb(palette[200]));
    }
}

TEST(FrameSurface, WritingOutsideThePictureRaises) {
    FrameSurface surface = MakeSurface(4, 3, BuildPalette());
    // 3 and -1 are the nearest rows outside 0 to 2. For -32768, 3 - 1 + 32768 is 32770, past the
    // 16-bit maximum of 32767, so a row flipped before its range is checked could wrap.
    const std::int16_t rows[] = {3, -1, 32767, -32768};  // -32768: height - 1 - y overflows
    for (const std::int16_t y : rows) {
        EXPECT_THROW(surface.WriteRow(y, Filled(4, 1)), RuntimeError) << "row " << y;
    }
    // Row 0 is valid, so only the length can raise: a row must hold exactly `width` bytes, neither
    // one fewer nor one more.
    EXPECT_THROW(surface.WriteRow(0, Filled(3, 1)), RuntimeError);
    EXPECT_THROW(surface.WriteRow(0, Filled(5, 1)), RuntimeError);
}

TEST(FrameSurface, UseAfterReleaseRaises) {
    FrameSurface surface = MakeSurface(4, 3, BuildPalette());
    surface.Release();
    surface.Release();  // a second release does nothing
    PixelTarget target(4, 3);
    EXPECT_THROW(surface.WriteRow(0, Filled(4, 1)), RuntimeError);
    EXPECT_THROW(surface.Present(target.Hdc()), RuntimeError);
    // Present has to raise before it draws anything, so the target is still as it was made.
    EXPECT_TRUE(target.Untouched());
}

TEST(FrameSurface, NoSizeGivesNoSurface) {
    const struct {
        // The last case has two negative sides whose product is positive, so a check on the area
        // alone would accept it.
        std::int16_t width, height;
    } cases[] = {{0, 4}, {4, 0}, {-4, 4}, {4, -4}, {-32768, -32768}};
    for (const auto& c : cases) {
        EXPECT_FALSE(FrameSurface::Create(c.width, c.height, BuildPalette()).has_value())
            << c.width << " x " << c.height;
    }
}

class FrameSurfaceObjects : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::int32_t> live = test::LiveGdiObjects();
        if (!live) {
            // A skip in SetUp also keeps the test body from running, so Live() is not reached with
            // an empty count or an unset baseline.
            GTEST_SKIP() << "this platform's probe cannot count graphics objects";
        }
        before_ = *live;
    }
    // Counted relative to SetUp, so objects that were alive before the test do not matter.
    std::int32_t Live() const { return test::LiveGdiObjects().value() - before_; }

    std::int32_t before_ = 0;
};

TEST_F(FrameSurfaceObjects, CreateHoldsAContextAndASectionUntilRelease) {
    std::optional<FrameSurface> surface = FrameSurface::Create(401, 112, BuildPalette());
    ASSERT_TRUE(surface.has_value());
    EXPECT_EQ(Live(), 2);
    surface->Release();
    // Read while `surface` still exists, so it is Release and not the destructor that brings the
    // count to 0.
    EXPECT_EQ(Live(), 0);
}

TEST_F(FrameSurfaceObjects, DestructionAndMovesReleaseExactlyOnce) {
    {
        FrameSurface first = MakeSurface(4, 4, BuildPalette());
        // The count stays at 2: the move hands over the context and section, it does not make a
        // second pair.
        FrameSurface second = std::move(first);
        EXPECT_EQ(Live(), 2);
        // `first` was emptied by the move, so assigning to it releases nothing and adds a pair: 2
        // + 2 = 4.
        first = MakeSurface(8, 8, BuildPalette());
        EXPECT_EQ(Live(), 4);
        second = std::move(first);  // releases the surface `second` held
        EXPECT_EQ(Live(), 2);
    }
    EXPECT_EQ(Live(), 0);
}

TEST_F(FrameSurfaceObjects, AFailedCreationReleasesWhatItMade) {
    // 0: no device context; 1: the context, but no bitmap section.
    for (const std::int32_t successes : {0, 1}) {
        // Armed anew on each pass. With 1, the context is made and the section fails, so a live
        // count of 0 below proves that Create deleted the context again.
        if (!test::FailGdiCreationAfter(successes)) {
            GTEST_SKIP() << "this platform's probe cannot make a creation fail";
        }
        EXPECT_FALSE(FrameSurface::Create(16, 16, BuildPalette()).has_value())
            << "failing after " << successes;
        EXPECT_EQ(Live(), 0) << "failing after " << successes;
    }
    EXPECT_TRUE(FrameSurface::Create(16, 16, BuildPalette()).has_value());  // the fault is spent
}

}  // namespace
}  // namespace zelvane
