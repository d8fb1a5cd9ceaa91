// What the renderer relies on from the graphics interface, checked on whichever one the build
// uses: the default bitmap handed back, both storage orders, both source depths, clipping, and
// the refusal of empty sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/gdi.h"
#include "tests/render/gdi_fixtures.h"

namespace zelvane {
namespace {

using test::IndexedSection;
using test::kUntouched;
using test::PixelTarget;
using test::Rgb;

TEST(GdiContract, SelectObjectHandsBackTheContextsDefaultBitmap) {
    const HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const SectionDescription description = DescribeSection(4, 4, 8);
    void* bits = nullptr;
    const HBITMAP section =
        CreateDIBSection(dc, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_NE(bits, nullptr);
    const HGDIOBJ previous = SelectObject(dc, section);
    EXPECT_NE(previous, nullptr);
    EXPECT_NE(previous, static_cast<HGDIOBJ>(section));
    EXPECT_EQ(SelectObject(dc, previous), static_cast<HGDIOBJ>(section));
    EXPECT_NE(DeleteObject(section), 0);
    EXPECT_NE(DeleteDC(dc), 0);
}

// Memory row 0 is the bottom picture row of a bottom-up section and the top of a top-down one.
TEST(GdiContract, StorageOrderFollowsTheSignOfTheHeight) {
    const auto palette = test::DistinctPalette();
    for (const bool top_down : {false, true}) {
        IndexedSection source(3, 2, top_down, palette);
        std::memset(source.MemoryRow(0), 7, 3);
        std::memset(source.MemoryRow(1), 9, 3);
        PixelTarget target(3, 2);
        BitBlt(target.Hdc(), 0, 0, 3, 2, source.Hdc(), 0, 0, SRCCOPY);
        const std::uint32_t top = Rgb(palette[top_down ? 7 : 9]);
        const std::uint32_t bottom = Rgb(palette[top_down ? 9 : 7]);
        for (std::int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(target.At(x, 0), top) << "top-down " << top_down;
            EXPECT_EQ(target.At(x, 1), bottom) << "top-down " << top_down;
        }
    }
}

TEST(GdiContract, SetDIBColorTableRecoloursTheSelectedSection) {
    IndexedSection source(2, 1, true, test::DistinctPalette());
    source.MemoryRow(0)[0] = 3;
    source.MemoryRow(0)[1] = 4;
    const RGBQUAD colours[] = {{0x11, 0x22, 0x33, 0}, {0x44, 0x55, 0x66, 0}};
    EXPECT_EQ(SetDIBColorTable(source.Hdc(), 3, 2, colours), 2u);
    PixelTarget target(2, 1);
    BitBlt(target.Hdc(), 0, 0, 2, 1, source.Hdc(), 0, 0, SRCCOPY);
    EXPECT_EQ(target.At(0, 0), 0x332211u);
    EXPECT_EQ(target.At(1, 0), 0x665544u);
}

TEST(GdiContract, ThirtyTwoBitSourcesAreCopiedUnchanged) {
    PixelTarget source(2, 2);
    const std::uint32_t colours[] = {0x010203, 0xA0B0C0, 0xFFFFFF, 0x000000};
    for (std::int32_t i = 0; i < 4; ++i) {
        source.Set(i % 2, i / 2, colours[i]);
    }
    PixelTarget target(3, 3);
    BitBlt(target.Hdc(), 1, 1, 2, 2, source.Hdc(), 0, 0, SRCCOPY);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            const bool drawn = x >= 1 && y >= 1;
            const std::uint32_t expected = drawn ? colours[(y - 1) * 2 + (x - 1)] : kUntouched;
            EXPECT_EQ(target.At(x, y), expected) << x << ", " << y;
        }
    }
}

// The blit draws only where both the source and the target have pixels.
TEST(GdiContract, BlitsAreClippedToBothSurfaces) {
    const auto palette = test::DistinctPalette();
    const struct {
        int x, y, cx, cy, source_x, source_y;
        int left, top, right, bottom;  // the pixels expected to be drawn, right and bottom excluded
    } cases[] = {
        {4, 4, 4, 4, 0, 0, 4, 4, 6, 6},    // past the target's far edges
        {-2, -1, 4, 4, 0, 0, 0, 0, 2, 3},  // before the target's origin
        {0, 0, 6, 6, 2, 1, 0, 0, 2, 3},    // past the source's far edges
        {1, 1, 4, 4, -2, -1, 3, 2, 5, 5},  // before the source's origin
        {7, 0, 4, 4, 0, 0, 0, 0, 0, 0},    // wholly outside the target
    };
    for (const auto& c : cases) {
        IndexedSection source(4, 4, false, palette);
        for (std::int32_t m = 0; m < 4; ++m) {
            std::memset(source.MemoryRow(m), 5, 4);
        }
        PixelTarget target(6, 6);
        BitBlt(target.Hdc(), c.x, c.y, c.cx, c.cy, source.Hdc(), c.source_x, c.source_y, SRCCOPY);
        for (std::int32_t y = 0; y < 6; ++y) {
            for (std::int32_t x = 0; x < 6; ++x) {
                const bool drawn = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                EXPECT_EQ(target.At(x, y), drawn ? Rgb(palette[5]) : kUntouched)
                    << "blit at " << c.x << ", " << c.y << " from " << c.source_x << ", "
                    << c.source_y << ": pixel " << x << ", " << y;
            }
        }
    }
}

// Wide enough for a blitter to work in blocks of pixels, offset so that no block is aligned,
// and clipped at the far edge so that a partial block remains.
TEST(GdiContract, WideOffsetBlitsMapEveryPixel) {
    const auto palette = test::DistinctPalette();
    IndexedSection source(64, 2, true, palette);
    for (std::int32_t m = 0; m < 2; ++m) {
        for (std::int32_t x = 0; x < 64; ++x) {
            source.MemoryRow(m)[x] = static_cast<std::uint8_t>(x * 3 + m * 100);
        }
    }
    PixelTarget target(50, 3);
    BitBlt(target.Hdc(), 5, 1, 60, 2, source.Hdc(), 3, 0, SRCCOPY);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 50; ++x) {
            const bool drawn = x >= 5 && y >= 1;
            const auto index = static_cast<std::size_t>(((x - 5 + 3) * 3 + (y - 1) * 100) & 0xFF);
            EXPECT_EQ(target.At(x, y), drawn ? Rgb(palette[index]) : kUntouched) << x << ", " << y;
        }
    }
}

TEST(GdiContract, EmptySizesAreRefused) {
    const struct { std::int32_t width, height; } cases[] = {{0, 4}, {4, 0}, {-4, 4}, {0, 0}};
    for (const WORD depth : {WORD{8}, WORD{32}}) {
        for (const auto& c : cases) {
            const SectionDescription description = DescribeSection(c.width, c.height, depth);
            void* bits = &bits;
            EXPECT_EQ(
                CreateDIBSection(nullptr, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0),
                nullptr)
                << c.width << " x " << c.height << " at " << depth << " bits";
            EXPECT_EQ(bits, nullptr);
        }
    }
}

}  // namespace
}  // namespace zelvane
