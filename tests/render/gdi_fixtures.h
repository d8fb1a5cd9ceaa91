// Test fixtures built from the platform's own graphics calls, so they behave alike natively and
// on Windows: a bare 8-bit section, and the pictures a 32-bit target (pixel_target.h) is held to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "render/section_description.h"
#include "sim/fire_palette.h"
#include "tests/render/pixel_target.h"

namespace zelvane::test {

// A colour as 0xRRGGBB, the reserved byte left out: the graphics interfaces differ on it.
std::uint32_t Rgb(const PaletteEntry& entry);

// A memory context holding an 8-bit section of the given storage order with `colours` as its
// table, written straight through Bits(): for the graphics layer's own contract.
class IndexedSection {
public:
    IndexedSection(std::int32_t width, std::int32_t height, bool top_down,
                   const std::array<PaletteEntry, 256>& colours);

    HDC Hdc() const { return section_.Hdc(); }
    // Memory row m (not picture row) of the pixel block.
    std::uint8_t* MemoryRow(std::int32_t m) const { return bits_ + m * stride_; }
    // Picture row y (0 = top), wherever the storage order keeps it.
    std::uint8_t* PictureRow(std::int32_t y) const {
        return MemoryRow(top_down_ ? y : height_ - 1 - y);
    }

private:
    SelectedSection section_;
    std::uint8_t* bits_;
    std::int32_t stride_;
    std::int32_t height_;
    bool top_down_;
};

// A picture of `width` x `height` pixels, 0xRRGGBB, row by row from the top.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// What a target of target_width x target_height pixels, kUntouched at first, holds once
// `cells` is drawn with its top-left corner at (x, y) and every cell a `scale` x `scale` block:
// each block painted where it lands inside the target, the rest left kUntouched. The expected
// picture of an enlarged blit or of a fire shown at a cell size.
Picture BlockPicture(const Picture& cells, std::int32_t scale, std::int32_t x, std::int32_t y,
                     std::int32_t target_width, std::int32_t target_height);

// Empty when the target's pixels are `expected`; else the first pixel that differs, in words.
std::string FirstDifference(const PixelTarget& target, const Picture& expected);

// A palette whose 256 colours all differ, unlike the fire's: a wrong index shows.
std::array<PaletteEntry, 256> DistinctPalette();

}  // namespace zelvane::test
