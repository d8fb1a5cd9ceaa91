// The enlarged presentation, checked on whichever graphics interface the build uses: StretchBlt
// by a whole factor in COLORONCOLOR mode makes every source pixel a C x C block, wherever the
// destination lies against the target's edges.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/gdi.h"
#include "tests/render/gdi_fixtures.h"

namespace zelvane {
namespace {

using test::BlockPicture;
using test::FirstDifference;
using test::IndexedSection;
using test::Picture;
using test::PixelTarget;
using test::Rgb;

// Every pixel of the source its own index, so that a block shifted by one shows.
std::uint8_t IndexAt(std::int32_t x, std::int32_t y, std::int32_t width) {
    return static_cast<std::uint8_t>((y * width + x) * 7 + 3);
}

TEST(GdiStretch, SetStretchBltModeHandsBackThePreviousMode) {
    PixelTarget target(2, 2);
    EXPECT_EQ(SetStretchBltMode(target.Hdc(), COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(target.Hdc(), COLORONCOLOR), COLORONCOLOR);
    EXPECT_EQ(SetStretchBltMode(target.Hdc(), BLACKONWHITE), COLORONCOLOR);
    PixelTarget other(2, 2);  // the mode belongs to one context
    EXPECT_EQ(SetStretchBltMode(other.Hdc(), COLORONCOLOR), BLACKONWHITE);
}

struct Stretch {
    const char* what;
    std::int32_t scale;
    std::int32_t x, y;                         // the destination's top-left corner
    std::int32_t target_width, target_height;  //
    std::int32_t source_width, source_height;
    std::int32_t source_x, source_y, width, height;  // the source rectangle
};

const Stretch kStretches[] = {
    {"C = 1, the whole source at the origin", 1, 0, 0, 6, 5, 6, 5, 0, 0, 6, 5},
    {"C = 2, filling the target exactly", 2, 0, 0, 12, 10, 6, 5, 0, 0, 6, 5},
    {"C = 3, a target that is no multiple of 3", 3, 0, 0, 17, 13, 6, 5, 0, 0, 6, 5},
    {"C = 5, from above and left of the target", 5, -7, -3, 20, 16, 6, 5, 0, 0, 6, 5},
    {"C = 4, inside and past the far edges", 4, 3, 2, 20, 15, 6, 5, 0, 0, 6, 5},
    {"C = 8, a part of the source", 8, 2, 1, 30, 20, 6, 5, 1, 2, 3, 2},
    {"C = 6, a part of the source cut on every side", 6, -4, -5, 15, 9, 6, 5, 2, 1, 4, 3},
    {"C = 7, wholly right of the target", 7, 20, 0, 20, 10, 6, 5, 0, 0, 6, 5},
    {"C = 6, wholly above the target", 6, 0, -30, 20, 10, 6, 5, 0, 0, 6, 5},
    {"C = 9, beyond the usual cell sizes", 9, -4, -4, 20, 12, 3, 2, 0, 0, 3, 2},
    {"C = 1, wide rows at an offset, cut at the far edge", 1, 5, 1, 41, 5, 40, 3, 3, 0, 37, 3},
    {"C = 2, wide rows, the first block cut", 2, -1, 0, 75, 4, 40, 2, 0, 0, 40, 2},
    {"C = 3, wide rows, the last block cut", 3, 0, 0, 118, 3, 40, 1, 0, 0, 40, 1},
    // Larger than a last-level cache holds: the rows are expanded apart from the target.
    {"C = 4, a screen's worth of rows, cut", 4, -3, -2, 2400, 1800, 600, 451, 0, 1, 600, 450},
    {"C = 1, a screen's worth of rows, cut", 1, -1, 0, 2400, 1801, 2401, 1800, 0, 0, 2401, 1800},
    // Its rows start 3 pixels into a line and end 3 pixels past the last whole group of 16.
    {"C = 3, a screen's worth of rows from inside a line", 3, 3, 0, 2403, 2001, 800, 667, 0, 0, 800,
     667},
};

// The source rectangle's pixels as colours: what each block must show.
Picture Cells(const Stretch& c, const std::array<PaletteEntry, 256>& palette) {
    Picture cells{c.width, c.height, {}};
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            const std::uint8_t index = IndexAt(c.source_x + x, c.source_y + y, c.source_width);
            cells.pixels.push_back(Rgb(palette[index]));
        }
    }
    return cells;
}

TEST(GdiStretch, EverySourcePixelBecomesABlockClippedToTheTarget) {
    const auto palette = test::DistinctPalette();
    for (const Stretch& c : kStretches) {
        for (const bool top_down : {false, true}) {
            IndexedSection source(c.source_width, c.source_height, top_down, palette);
            for (std::int32_t y = 0; y < c.source_height; ++y) {
                for (std::int32_t x = 0; x < c.source_width; ++x) {
                    source.PictureRow(y)[x] = IndexAt(x, y, c.source_width);
                }
            }
            PixelTarget target(c.target_width, c.target_height);
            SetStretchBltMode(target.Hdc(), COLORONCOLOR);
            EXPECT_NE(StretchBlt(target.Hdc(), c.x, c.y, c.width * c.scale, c.height * c.scale,
                                 source.Hdc(), c.source_x, c.source_y, c.width, c.height, SRCCOPY),
                      0)
                << c.what;
            const Picture expected =
                BlockPicture(Cells(c, palette), c.scale, c.x, c.y, c.target_width, c.target_height);
            EXPECT_EQ(FirstDifference(target, expected), "")
                << c.what << (top_down ? ", top-down source" : ", bottom-up source");
        }
    }
}

// The row loops at every cell size across widths on both sides of their vector sizes (16 and 64
// pixels), the source taken from an odd column and the destination cut on the left and the top,
// on the right and the bottom, or neither: each against the blocks the rectangle defines.
TEST(GdiStretch, WholeFactorsAtEveryWidthAndClip) {
    const auto palette = test::DistinctPalette();
    constexpr std::int32_t kSourceWidth = 300;
    constexpr std::int32_t kSourceHeight = 3;
    IndexedSection source(kSourceWidth, kSourceHeight, false, palette);
    for (std::int32_t y = 0; y < kSourceHeight; ++y) {
        for (std::int32_t x = 0; x < kSourceWidth; ++x) {
            source.PictureRow(y)[x] = IndexAt(x, y, kSourceWidth);
        }
    }
    const struct {
        const char* what;
        std::int32_t x, y;      // the destination's corner, in units of a cell plus one
        std::int32_t short_by;  // pixels the target lacks beyond the blocks' far edges
    } clips[] = {
        {"unclipped", 0, 0, 0}, {"cut left and top", -1, -1, 0}, {"cut right and bottom", 0, 0, 3}};
    for (std::int32_t scale = 1; scale <= 8; ++scale) {
        for (const std::int32_t width : {1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 191, 257}) {
            for (const auto& clip : clips) {
                const Stretch c{clip.what,
                                scale,
                                clip.x * (scale + 1),
                                clip.y * (scale + 1),
                                width * scale + clip.x * (scale + 1) - clip.short_by,
                                kSourceHeight * scale + clip.y * (scale + 1) - clip.short_by,
                                kSourceWidth,
                                kSourceHeight,
                                kSourceWidth - width > 0 ? 3 : 0,
                                0,
                                width,
                                kSourceHeight};
                if (c.target_width < 1 || c.target_height < 1) {
                    continue;
                }
                PixelTarget target(c.target_width, c.target_height);
                SetStretchBltMode(target.Hdc(), COLORONCOLOR);
                ASSERT_NE(
                    StretchBlt(target.Hdc(), c.x, c.y, c.width * scale, c.height * scale,
                               source.Hdc(), c.source_x, c.source_y, c.width, c.height, SRCCOPY),
                    0);
                const Picture expected = BlockPicture(Cells(c, palette), scale, c.x, c.y,
                                                      c.target_width, c.target_height);
                EXPECT_EQ(FirstDifference(target, expected), "")
                    << "C = " << scale << ", " << width << " pixels wide, " << clip.what;
            }
        }
    }
}

TEST(GdiStretch, ThirtyTwoBitSourcesAreEnlargedUnchanged) {
    PixelTarget source(4, 3);
    Picture cells{4, 3, {}};
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) {
            const auto colour = static_cast<std::uint32_t>(0x102030 * (y * 4 + x + 1)) & 0xFFFFFF;
            source.Set(x, y, colour);
            cells.pixels.push_back(colour);
        }
    }
    PixelTarget target(10, 8);
    SetStretchBltMode(target.Hdc(), COLORONCOLOR);
    EXPECT_NE(StretchBlt(target.Hdc(), -1, 1, 12, 9, source.Hdc(), 0, 0, 4, 3, SRCCOPY), 0);
    EXPECT_EQ(FirstDifference(target, BlockPicture(cells, 3, -1, 1, 10, 8)), "");
}

}  // namespace
}  // namespace zelvane
