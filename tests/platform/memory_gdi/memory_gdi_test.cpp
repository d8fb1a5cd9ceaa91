// The project's graphics layer's own contract, beyond what Windows shares: loud failure on any use
// it does not support, refusal of blocks it cannot allocate, the window's surface context, the
// live-object count and the fault injection.
#include "platform/memory_gdi/memory_gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/render/gdi_fixtures.h"

namespace zelvane {
namespace {

using memory_gdi::LiveObjects;
using test::IndexedSection;
using test::PixelTarget;

// Makes a section for the cases that need only a handle: the pixels' address is dropped. The
// result is null when the layer refuses the size or a failure is injected, and otherwise the
// caller deletes it, after selecting it out of any context.
HBITMAP MakeSection(std::int32_t width, std::int32_t height, WORD depth) {
    const SectionDescription description = DescribeSection(width, height, depth);
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A use outside the supported set aborts with one line, "zelvane graphics layer: CALL: WHAT", that
// names its call and what is wrong with it, so a case that aborts for another reason than its own
// fails. Each case is a check of its own in the layer, so each needs a process of its own to die
// in; as a test of its own, it is named when it fails.
struct Misuse {
    const char* what;
    // Runs in the death test's child process, so what it makes and leaves behind never reaches the
    // parent's live-object count.
    std::function<void()> misuse;
    // The part after the common prefix, "CALL: WHAT", without the newline that the test appends.
    const char* message;
};

// GoogleTest finds this by the argument's type and prints the case's words where it would
// otherwise dump the struct's bytes.
void PrintTo(const Misuse& c, std::ostream* out) {
    *out << c.what;
}

class MemoryGdiDeathTest : public testing::TestWithParam<Misuse> {};

// The child's error output is searched for the pattern. The newline at its end makes a longer
// message that merely begins the same way fail.
TEST_P(MemoryGdiDeathTest, AbortsWithItsOwnMessage) {
    // The messages hold no character that means more than itself in a death test's pattern.
    // Where no process can be forked (under Node), the cases are skipped.
    EXPECT_DEATH_IF_SUPPORTED(GetParam().misuse(),
                              std::string("zelvane graphics layer: ") + GetParam().message + "\n");
}

// In each case all but one thing is kept valid (handles, sizes, the stretch mode), so that the
// check named in the message is the one reached. When a case is added, see that no earlier check
// can stop it first.
const Misuse kMisuses[] = {
    {"another raster operation",
     [] {
         PixelTarget a(2, 2), b(2, 2);
         BitBlt(a.Hdc(), 0, 0, 2, 2, b.Hdc(), 0, 0, 0x00EE0086);
     },
     "BitBlt: only SRCCOPY is supported"},
    {"one context as source and destination",
     [] {
         PixelTarget a(2, 2);
         BitBlt(a.Hdc(), 0, 0, 2, 2, a.Hdc(), 0, 0, SRCCOPY);
     },
     "BitBlt: source and destination are one device context"},
    {"a 1-bit source (the default bitmap)",
     [] {
         PixelTarget a(2, 2);
         // Nothing is selected into this context, so it still holds the 1 by 1 monochrome bitmap
         // that every new memory context starts with. The copy is 1 by 1 to stay inside it.
         const HDC bare = CreateCompatibleDC(nullptr);
         BitBlt(a.Hdc(), 0, 0, 1, 1, bare, 0, 0, SRCCOPY);
     },
     "BitBlt: only 8-bit and 32-bit sources are supported"},
    {"an 8-bit destination",
     [] {
         IndexedSection a(2, 2, false, test::DistinctPalette());
         PixelTarget b(2, 2);
         BitBlt(a.Hdc(), 0, 0, 2, 2, b.Hdc(), 0, 0, SRCCOPY);
     },
     "BitBlt: only 32-bit destinations are supported"},
    {"a stretch mode other than COLORONCOLOR and BLACKONWHITE",
     [] {
         PixelTarget a(2, 2);
         SetStretchBltMode(a.Hdc(), 4);  // HALFTONE
     },
     "SetStretchBltMode: only COLORONCOLOR and the initial BLACKONWHITE are supported"},
    {"a stretch in the initial mode",
     [] {
         PixelTarget a(4, 4), b(2, 2);
         // The factor is a whole 2 and the rectangles fit, which leaves the mode, still
         // BLACKONWHITE on the destination, as the only fault.
         StretchBlt(a.Hdc(), 0, 0, 4, 4, b.Hdc(), 0, 0, 2, 2, SRCCOPY);
     },
     "StretchBlt: only the COLORONCOLOR stretch mode is supported"},
    {"a stretch whose mode was set on the source",
     [] {
         PixelTarget a(4, 4), b(2, 2);
         // The mode that counts is the destination's. Setting it on the source leaves the
         // destination in its initial mode, so the message is the same as in the case before.
         SetStretchBltMode(b.Hdc(), COLORONCOLOR);
         StretchBlt(a.Hdc(), 0, 0, 4, 4, b.Hdc(), 0, 0, 2, 2, SRCCOPY);
     },
     "StretchBlt: only the COLORONCOLOR stretch mode is supported"},
    {"a stretch with another raster operation",
     [] {
         PixelTarget a(4, 4), b(2, 2);
         // Set on the destination first, or the case would abort for its mode and never test the
         // raster operation.
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         StretchBlt(a.Hdc(), 0, 0, 4, 4, b.Hdc(), 0, 0, 2, 2, 0x00EE0086);
     },
     "StretchBlt: only SRCCOPY is supported"},
    {"a stretch within one context",
     [] {
         PixelTarget a(4, 4);
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         StretchBlt(a.Hdc(), 0, 0, 4, 4, a.Hdc(), 0, 0, 2, 2, SRCCOPY);
     },
     "StretchBlt: source and destination are one device context"},
    {"a stretch into an 8-bit section",
     [] {
         IndexedSection a(4, 4, false, test::DistinctPalette());
         PixelTarget b(2, 2);
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         StretchBlt(a.Hdc(), 0, 0, 4, 4, b.Hdc(), 0, 0, 2, 2, SRCCOPY);
     },
     "StretchBlt: only 32-bit destinations are supported"},
    {"a stretch of the 1-bit default bitmap",
     [] {
         PixelTarget a(2, 2);
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         // From 1 by 1 to 2 by 2 is a whole factor of 2 and lies within the default bitmap, so
         // only the source's depth is wrong.
         StretchBlt(a.Hdc(), 0, 0, 2, 2, CreateCompatibleDC(nullptr), 0, 0, 1, 1, SRCCOPY);
     },
     "StretchBlt: only 8-bit and 32-bit sources are supported"},
    {"a stretch of a source rectangle past the source's edge",
     [] {
         PixelTarget a(8, 8), b(2, 2);
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         // Columns 1 and 2 are asked of a source that has only 0 and 1. The factor, 4 / 2 = 2, is
         // a supported one, so it is the bounds that fail.
         StretchBlt(a.Hdc(), 0, 0, 4, 4, b.Hdc(), 1, 0, 2, 2, SRCCOPY);
     },
     "StretchBlt: the source rectangle must lie within the source"},
    {"a stretch of a source rectangle before the source's origin",
     [] {
         PixelTarget a(8, 8), b(2, 2);
         SetStretchBltMode(a.Hdc(), COLORONCOLOR);
         // Row -1 alone is asked for, one row high, again with a whole factor of 2.
         StretchBlt(a.Hdc(), 0, 0, 2, 2, b.Hdc(), 0, -1, 1, 1, SRCCOPY);
     },
     "StretchBlt: the source rectangle must lie within the source"},
    {"a foreign handle",
     [] {
         // The address of a local variable is not null, yet the layer never handed it out as a
         // handle.
         int local = 0;
         DeleteDC(reinterpret_cast<HDC>(&local));
     },
     "DeleteDC: not a live device context"},
    {"a deleted handle",
     [] {
         const HDC dc = CreateCompatibleDC(nullptr);
         DeleteDC(dc);
         // The section is made before SelectObject is entered and is a good one, so the abort can
         // only be for the deleted context.
         SelectObject(dc, MakeSection(1, 1, 8));
     },
     "SelectObject: not a live device context"},
    {"a context passed as a bitmap",
     [] {
         const HDC dc = CreateCompatibleDC(nullptr);
         // A device context converts to the general object handle, so the compiler accepts this
         // and only a check at run time can tell the kinds apart.
         SelectObject(dc, dc);
     },
     "SelectObject: not a live bitmap"},
    {"deleting a selected bitmap",
     [] {
         const HDC dc = CreateCompatibleDC(nullptr);
         const HBITMAP section = MakeSection(1, 1, 8);
         SelectObject(dc, section);
         // A bitmap must be selected out before it is deleted, or the context would be left with
         // pixels that are gone.
         DeleteObject(section);
     },
     "DeleteObject: the bitmap is still selected into a device context"},
    {"one bitmap in two contexts",
     [] {
         const HBITMAP section = MakeSection(1, 1, 8);
         // This context is not deleted, so it still holds the section when the second one asks for
         // it.
         SelectObject(CreateCompatibleDC(nullptr), section);
         SelectObject(CreateCompatibleDC(nullptr), section);
     },
     "SelectObject: the bitmap is selected into another device context"},
    {"a 24-bit section", [] { MakeSection(1, 1, 24); },
     "CreateDIBSection: only 8 and 32 bits per pixel are supported"},
    {"compressed pixels",
     [] {
         SectionDescription description = DescribeSection(1, 1, 8);
         description.info.bmiHeader.biCompression = 1;  // BI_RLE8
         void* bits = nullptr;
         CreateDIBSection(nullptr, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
     },
     "CreateDIBSection: only uncompressed pixels are supported"},
    {"palette-index colours",
     [] {
         const SectionDescription description = DescribeSection(1, 1, 8);
         void* bits = nullptr;
         CreateDIBSection(nullptr, &description.info, 1, &bits, nullptr, 0);
     },
     "CreateDIBSection: only RGB colour tables in memory of our own are supported"},
    {"a colour table for a 32-bit section",
     [] {
         PixelTarget a(1, 1);
         // A 32-bit pixel carries its own colour, so there is no table for this entry to go into.
         const RGBQUAD colour{};
         SetDIBColorTable(a.Hdc(), 0, 1, &colour);
     },
     "SetDIBColorTable: the selected bitmap is not an 8-bit section"},
    {"moving a memory context onto pixels",
     [] {
         std::uint32_t pixel = 0;
         // A memory context draws into the bitmap selected into it, and has no pixels of an
         // owner's that could be exchanged.
         memory_gdi::RetargetSurfaceDC(CreateCompatibleDC(nullptr), &pixel);
     },
     "RetargetSurfaceDC: only a surface context draws into pixels owned elsewhere"},
    {"moving a surface context onto unaligned pixels",
     [] {
         // Two words, so that the one pixel at byte 1 still ends inside the array (bytes 1 to 4 of
         // 8) and its alignment is the only fault.
         std::uint32_t pixels[2] = {};
         const HDC window = memory_gdi::CreateSurfaceDC(pixels, 1, 1, 4, nullptr, nullptr);
         memory_gdi::RetargetSurfaceDC(window, reinterpret_cast<std::uint8_t*>(pixels) + 1);
     },
     "RetargetSurfaceDC: the pixels are not a 4-byte aligned block"},
    {"handing a memory context's stretches to an owner",
     [] { memory_gdi::ReceiveStretches(CreateCompatibleDC(nullptr), nullptr, nullptr); },
     "ReceiveStretches: only a surface context has an owner to show its stretches"},
};

INSTANTIATE_TEST_SUITE_P(UsesOutsideTheSupportedSet, MemoryGdiDeathTest,
                         testing::ValuesIn(kMisuses));

// Every shape of stretch but a whole-number enlargement, the same across and down, aborts with the
// same line; each one is a case of its own, so that each must reach the check on its own.
struct Shape {
    const char* what;
    // The destination's size, then the source's; a negative one mirrors.
    int width, height, source_width, source_height;
};

void PrintTo(const Shape& c, std::ostream* out) {
    *out << c.what;
}

class StretchShapeDeathTest : public testing::TestWithParam<Shape> {};

// The target is larger than every destination in the table and the source is 4 by 4, so it is the
// shape, not the room for it, that is put to the test. The mode is set first for the same reason.
void StretchInto16By16(const Shape& c) {
    PixelTarget a(16, 16), b(4, 4);
    SetStretchBltMode(a.Hdc(), COLORONCOLOR);
    StretchBlt(a.Hdc(), 0, 0, c.width, c.height, b.Hdc(), 0, 0, c.source_width, c.source_height,
               SRCCOPY);
}

TEST_P(StretchShapeDeathTest, AbortsAsNoWholeEnlargement) {
    EXPECT_DEATH_IF_SUPPORTED(StretchInto16By16(GetParam()),
                              "zelvane graphics layer: StretchBlt: only an enlargement by one "
                              "whole factor across and down is supported\n");
}

// A supported shape has the destination equal to the source times one whole factor. Here 6 / 4 is
// 1.5; 9 / 4 is 2 with 1 left over, which a plain integer division would hide; 8 / 4 and 12 / 4
// are whole, but 2 and 3. An empty source gives nothing to divide by, and an empty destination
// would be a factor of 0.
const Shape kShapes[] = {
    {"a shrink", 2, 2, 4, 4},
    {"a shrink across only", 2, 4, 4, 4},
    {"a fractional factor", 6, 6, 4, 4},
    {"a factor above a whole one", 9, 9, 4, 4},
    {"factors that differ across and down", 8, 12, 4, 4},
    {"a mirror across", -8, 8, 4, 4},
    {"a mirror down", 8, -8, 4, 4},
    {"a mirrored source", 8, 8, -4, 4},
    {"an empty source", 0, 0, 0, 0},
    {"an empty destination", 0, 0, 4, 4},
};

INSTANTIATE_TEST_SUITE_P(StretchesOutsideTheSupportedSet, StretchShapeDeathTest,
                         testing::ValuesIn(kShapes));

TEST(MemoryGdi, BlocksTooLargeToAllocateAreRefused) {
    // The sizes reach past different limits: 2^40 bytes is a block too large; INT32_MAX squared
    // times 4 overflows a signed 64-bit size; one row of INT32_MAX 32-bit pixels is nearly 2^33
    // bytes, more than 32 bits hold; and INT32_MIN, a top-down height, has no positive counterpart
    // in 32 bits, so it cannot simply be negated.
    const struct {
        std::int32_t width, height;
        WORD depth;
    } cases[] = {
        {1 << 20, 1 << 20, 8}, {INT32_MAX, INT32_MAX, 32}, {INT32_MAX, 1, 32}, {1, INT32_MIN, 8}};
    const std::int32_t before = LiveObjects();
    for (const auto& c : cases) {
        EXPECT_EQ(MakeSection(c.width, c.height, c.depth), nullptr) << c.width << " x " << c.height;
    }
    // A refusal must leave no half-made section in the count.
    EXPECT_EQ(LiveObjects(), before);
}

// The window's context: rows `pitch` apart, the padding between them left alone, and the owner
// told after every blit.
TEST(MemoryGdi, SurfaceContextDrawsIntoForeignPixelsAndReportsEachBlit) {
    constexpr std::int32_t kPitch = 24;  // 4 pixels and 8 bytes of padding per row
    // 0xEE is a filler the test can recognise: a stray write into the padding changes it, and a
    // drawn pixel's fourth byte is 0.
    std::vector<std::uint8_t> pixels(kPitch * 3, 0xEE);
    int presented = 0;
    const std::int32_t before = LiveObjects();
    // The callback is a plain function pointer, so the lambda captures nothing and reaches the
    // counter through the pointer handed over at creation.
    const HDC window = memory_gdi::CreateSurfaceDC(
        pixels.data(), 4, 3, kPitch, [](void* count) { ++*static_cast<int*>(count); }, &presented);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LiveObjects(), before + 1);

    const auto palette = test::DistinctPalette();
    {
        // The inner block ends the source's life before the count is compared at the end; alive,
        // its objects would still be in it.
        IndexedSection source(4, 3, true, palette);
        for (std::int32_t m = 0; m < 3; ++m) {
            // The section is top-down, so row m in memory is row m of the picture: the rows hold
            // the indices 10, 11 and 12, each a colour of its own, and a flipped or shifted copy
            // would show.
            std::memset(source.MemoryRow(m), 10 + m, 4);
        }
        BitBlt(window, 0, 0, 4, 3, source.Hdc(), 0, 0, SRCCOPY);
        EXPECT_EQ(presented, 1);
        BitBlt(window, 10, 10, 4, 3, source.Hdc(), 0, 0, SRCCOPY);  // clipped away, still told
        EXPECT_EQ(presented, 2);
    }
    for (std::int32_t y = 0; y < 3; ++y) {
        const std::uint8_t* row = pixels.data() + y * kPitch;
        const PaletteEntry& colour = palette[static_cast<std::size_t>(10 + y)];
        for (std::int32_t x = 0; x < 4; ++x) {
            // A 32-bit pixel lies in memory as blue, green, red and an unused byte, which the
            // conversion from the table writes as 0.
            const std::uint8_t expected[] = {colour.blue, colour.green, colour.red, 0};
            EXPECT_EQ(std::memcmp(row + x * 4, expected, 4), 0) << x << ", " << y;
        }
        for (std::int32_t i = 16; i < kPitch; ++i) {
            EXPECT_EQ(row[i], 0xEE) << "padding byte " << i << " of row " << y;
        }
    }
    DeleteDC(window);
    // Deleting the context ends its count but not the pixels' life: they belong to the vector,
    // whoever draws into them.
    EXPECT_EQ(LiveObjects(), before);
}

// An owner with a buffer per frame: once moved, blits land in the new pixels alone, in the
// layout given at creation.
TEST(MemoryGdi, RetargetedSurfaceContextDrawsIntoTheNewPixelsOnly) {
    constexpr std::int32_t kPitch = 12;  // 2 pixels and 4 bytes of padding per row
    std::vector<std::uint8_t> first(kPitch * 2, 0xEE);
    std::vector<std::uint8_t> second(kPitch * 2, 0xEE);
    const HDC window = memory_gdi::CreateSurfaceDC(first.data(), 2, 2, kPitch, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const auto palette = test::DistinctPalette();
    IndexedSection source(2, 2, true, palette);
    for (std::int32_t m = 0; m < 2; ++m) {
        std::memset(source.MemoryRow(m), 20 + m, 2);
    }

    // Only an address is passed, so the new block must have room for the size and pitch given at
    // creation, here 2 rows of 12 bytes.
    memory_gdi::RetargetSurfaceDC(window, second.data());
    BitBlt(window, 0, 0, 2, 2, source.Hdc(), 0, 0, SRCCOPY);
    EXPECT_EQ(first, std::vector<std::uint8_t>(kPitch * 2, 0xEE));
    for (std::int32_t y = 0; y < 2; ++y) {
        const PaletteEntry& colour = palette[static_cast<std::size_t>(20 + y)];
        // A whole row, padding included, so one comparison checks both the two pixels and the four
        // bytes that must stay as they were.
        const std::uint8_t expected[] = {colour.blue, colour.green, colour.red, 0,
                                         colour.blue, colour.green, colour.red, 0,
                                         0xEE,        0xEE,         0xEE,       0xEE};
        EXPECT_EQ(std::memcmp(second.data() + y * kPitch, expected, kPitch), 0) << y;
    }
    DeleteDC(window);
}

// The saver's presentation into the window's context: the blocks land there, and the owner is
// told once per stretch, even one that the clip leaves nothing of.
TEST(MemoryGdi, SurfaceContextTakesStretchesAndReportsEachOne) {
    constexpr std::int32_t kPitch = 32;  // 7 pixels and 4 bytes of padding per row
    std::vector<std::uint8_t> pixels(kPitch * 5, 0xEE);
    int presented = 0;
    const HDC window = memory_gdi::CreateSurfaceDC(
        pixels.data(), 7, 5, kPitch, [](void* count) { ++*static_cast<int*>(count); }, &presented);
    ASSERT_NE(window, nullptr);
    const auto palette = test::DistinctPalette();
    IndexedSection source(3, 2, true, palette);
    const std::uint8_t indices[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (std::int32_t y = 0; y < 2; ++y) {
        std::memcpy(source.PictureRow(y), indices[y], 3);
    }
    // The call returns the mode it replaces, which shows that a new surface context starts in
    // BLACKONWHITE. The new mode stays with the context and serves both stretches below.
    EXPECT_EQ(SetStretchBltMode(window, COLORONCOLOR), BLACKONWHITE);
    // The picture enlarged by 3 is 9 by 6, larger than the 7 by 5 surface, so the clip cuts
    // through blocks: the third column shows one pixel of its three, the second row two of its
    // three. The factor must come from the whole rectangles, not from what is left after clipping.
    StretchBlt(window, 0, 0, 9, 6, source.Hdc(), 0, 0, 3, 2, SRCCOPY);
    EXPECT_EQ(presented, 1);
    StretchBlt(window, 0, 10, 9, 6, source.Hdc(), 0, 0, 3, 2, SRCCOPY);  // clipped away
    EXPECT_EQ(presented, 2);
    for (std::int32_t y = 0; y < 5; ++y) {
        const std::uint8_t* row = pixels.data() + y * kPitch;
        for (std::int32_t x = 0; x < 7; ++x) {
            // Dividing by the factor leads back to the source: the pixel at x 6, y 4 comes from
            // column 2 of row 1, index 6.
            const PaletteEntry& colour = palette[indices[y / 3][x / 3]];
            const std::uint8_t expected[] = {colour.blue, colour.green, colour.red, 0};
            EXPECT_EQ(std::memcmp(row + x * 4, expected, 4), 0) << x << ", " << y;
        }
        // Seven pixels take bytes 0 to 27; the last four of the row are padding.
        for (std::int32_t i = 28; i < kPitch; ++i) {
            EXPECT_EQ(row[i], 0xEE) << "padding byte " << i << " of row " << y;
        }
    }
    DeleteDC(window);
}

// An owner that shows stretches itself (the page, whose browser enlarges a picture) is handed the
// source rectangle and where it goes, from either storage order and from inside the source; the
// surface's own pixels are left alone and its presented callback is not run, while a blit still
// draws and reports as before.
TEST(MemoryGdi, SurfaceContextReceivingStretchesHandsTheSourceToItsOwner) {
    // Each stretch as x, y, scale, width, height, bits, then its source's indices row by row,
    // then their colours from the table.
    struct Seen {
        // Everything is widened to 64 bits so that coordinates, indices and colours fit in one
        // list, which can be compared in a single check.
        std::vector<std::vector<std::int64_t>> stretches;
        int presented = 0;
    };
    // Captures nothing, as the layer takes a plain function pointer; the Seen comes back through
    // the first argument. The pixels and colours are copied out during the call, so the checks
    // afterwards need nothing of what the stretch pointed to.
    const auto receive = [](void* s, const memory_gdi::Stretch& stretch) {
        std::vector<std::int64_t> seen{stretch.x,     stretch.y,      stretch.scale,
                                       stretch.width, stretch.height, stretch.bits_per_pixel};
        std::vector<std::int64_t> colours;
        for (std::int32_t y = 0; y < stretch.height; ++y) {
            // The stride counts bytes and is signed, hence the cast before the step. The first row
            // is the top one of the picture, at the rectangle's left edge; in a bottom-up section
            // the rows below it lie earlier in memory, so the stride must be negative there.
            const auto* row =
                reinterpret_cast<const std::uint8_t*>(stretch.first_row) + y * stretch.stride;
            for (std::int32_t x = 0; x < stretch.width; ++x) {
                seen.push_back(row[x]);
                colours.push_back(stretch.colours[row[x]]);
            }
        }
        // The indices come first and the colours after them, the order in which the expected list
        // is written.
        seen.insert(seen.end(), colours.begin(), colours.end());
        static_cast<Seen*>(s)->stretches.push_back(seen);
    };
    const auto palette = test::DistinctPalette();
    // Puts an entry together as the table's 32-bit value, blue lowest: red 1, green 2, blue 3
    // gives 0x010203.
    const auto colour = [&palette](std::size_t i) {
        const PaletteEntry& c = palette[i];
        return std::int64_t{c.blue} | std::int64_t{c.green} << 8 | std::int64_t{c.red} << 16;
    };
    // Place 0, 3; factor 10 / 2 = 5; a 2 by 2 rectangle of 8-bit pixels. Starting at column 1, row
    // 1 of the source, it holds 5, 6 and then 8, 9.
    const std::vector<std::int64_t> expected{0, 3, 5, 2,         2,         8,         5,
                                             6, 8, 9, colour(5), colour(6), colour(8), colour(9)};
    const std::vector<std::uint8_t> untouched(4 * 4 * 4, 0xEE);
    // The same list is expected for both orders, so the owner need not know how the section is
    // stored.
    for (const bool top_down : {true, false}) {
        std::vector<std::uint8_t> pixels = untouched;
        Seen seen;
        const HDC window = memory_gdi::CreateSurfaceDC(
            pixels.data(), 4, 4, 16, [](void* s) { ++static_cast<Seen*>(s)->presented; }, &seen);
        ASSERT_NE(window, nullptr);
        memory_gdi::ReceiveStretches(window, receive, &seen);
        IndexedSection source(3, 3, top_down, palette);
        const std::uint8_t indices[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
        for (std::int32_t y = 0; y < 3; ++y) {
            std::memcpy(source.PictureRow(y), indices[y], 3);
        }
        SetStretchBltMode(window, COLORONCOLOR);
        // The destination reaches down to row 13 of a surface with 4 rows. The owner is still
        // handed the whole rectangle, unclipped.
        StretchBlt(window, 0, 3, 10, 10, source.Hdc(), 1, 1, 2, 2, SRCCOPY);
        EXPECT_EQ(seen.stretches, std::vector<std::vector<std::int64_t>>{expected})
            << "top-down " << top_down;
        EXPECT_EQ(seen.presented, 0);
        EXPECT_EQ(pixels, untouched);

        // Receiving stretches changes nothing for blits, which go on drawing into the surface and
        // calling the presented callback.
        BitBlt(window, 0, 0, 3, 3, source.Hdc(), 0, 0, SRCCOPY);
        EXPECT_EQ(seen.presented, 1);
        EXPECT_NE(pixels, untouched);
        DeleteDC(window);
    }
}

// Bad pixels at creation are answered with null, so the caller can give up in order; the same
// misalignment in RetargetSurfaceDC aborts instead.
TEST(MemoryGdi, SurfaceContextRefusesUnusablePixels) {
    // 256 bytes, far more than the 64 that 4 rows of 16 need, so no case is refused for want of
    // room.
    std::vector<std::uint32_t> pixels(64);
    const struct {
        void* pixels;
        std::int32_t width, height, pitch;
    } cases[] = {
        {nullptr, 4, 4, 16},
        {pixels.data(), 0, 4, 16},
        {pixels.data(), 4, 0, 16},
        {pixels.data(), 4, 4, 12},  // rows overlap
        {pixels.data(), 4, 4, 18},  // rows not word-aligned
        {reinterpret_cast<std::uint8_t*>(pixels.data()) + 1, 4, 4, 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            memory_gdi::CreateSurfaceDC(c.pixels, c.width, c.height, c.pitch, nullptr, nullptr),
            nullptr);
    }
}

TEST(MemoryGdi, LiveObjectsCountsContextsAndSectionsButNotTheDefaultBitmap) {
    const std::int32_t before = LiveObjects();
    const HDC first = CreateCompatibleDC(nullptr);
    const HDC second = CreateCompatibleDC(nullptr);
    const HBITMAP section = MakeSection(2, 2, 8);
    // Two contexts and one section; the default bitmap inside each context adds nothing.
    EXPECT_EQ(LiveObjects(), before + 3);
    // Deleting a context frees its bitmap to be selected elsewhere.
    SelectObject(first, section);
    DeleteDC(first);
    // Only the context has gone from the count: the section selected into it outlives it.
    EXPECT_EQ(LiveObjects(), before + 2);
    // The default bitmap is handed back here and must be kept, as it is what takes the section's
    // place again below.
    const HGDIOBJ default_bitmap = SelectObject(second, section);
    EXPECT_NE(DeleteObject(default_bitmap), 0);  // the default bitmap is never deleted
    // The default bitmap can still be selected after the deletion that reported success. This also
    // frees the section, without which the next line would abort.
    EXPECT_EQ(SelectObject(second, default_bitmap), static_cast<HGDIOBJ>(section));
    DeleteObject(section);
    DeleteDC(second);
    EXPECT_EQ(LiveObjects(), before);
}

TEST(MemoryGdi, AnInjectedFailureStrikesOnceAfterTheGivenSuccesses) {
    const std::int32_t before = LiveObjects();
    // Contexts and sections draw on one count: the context and the section below use up the two
    // successes, the third creation fails, and the fourth succeeds because the failure disarms
    // itself.
    memory_gdi::FailCreationAfter(2);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP section = MakeSection(1, 1, 8);
    EXPECT_NE(dc, nullptr);
    EXPECT_NE(section, nullptr);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    const HDC again = CreateCompatibleDC(nullptr);
    EXPECT_NE(again, nullptr);
    DeleteDC(again);
    DeleteObject(section);
    DeleteDC(dc);
    // The creation that failed must not have been counted.
    EXPECT_EQ(LiveObjects(), before);

    std::uint32_t pixel = 0;
    // With 0 the very next creation fails. The pixel, size and pitch below are all valid, so the
    // null can come only from the injection, which covers surface contexts too.
    memory_gdi::FailCreationAfter(0);
    EXPECT_EQ(memory_gdi::CreateSurfaceDC(&pixel, 1, 1, 4, nullptr, nullptr), nullptr);
}

TEST(MemoryGdi, SetDIBColorTableStopsAtTheTablesEnd) {
    IndexedSection section(1, 1, false, test::DistinctPalette());
    const std::vector<RGBQUAD> colours(8);
    // The table has 256 entries, so from 250 only 6 of the 8 fit, and the result is the number
    // set.
    EXPECT_EQ(SetDIBColorTable(section.Hdc(), 250, 8, colours.data()), 6u);
    // A start just past the last entry sets nothing and is no misuse.
    EXPECT_EQ(SetDIBColorTable(section.Hdc(), 256, 1, colours.data()), 0u);
}

}  // namespace
}  // namespace zelvane
