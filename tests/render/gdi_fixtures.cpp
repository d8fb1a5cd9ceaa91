// The graphics fixtures of the render tests, on the platform's own calls.
#include "tests/render/gdi_fixtures.h"

#include <cstddef>
#include <sstream>

namespace zelvane::test {

// Supplies the render tests with source sections, palettes and expected pictures. BlockPicture
// works out with plain loops, without any blit, what an enlarged blit should leave, and
// FirstDifference holds a target to that picture. Colours are compared as Rgb packs them, red
// highest: 0x11, 0x22, 0x33 becomes 0x112233.
std::uint32_t Rgb(const PaletteEntry& entry) {
    return std::uint32_t{entry.red} << 16 | std::uint32_t{entry.green} << 8 | entry.blue;
}

// Red is the index itself, so no two entries match. Within an entry the three channels always
// differ too, so swapped channels show: index 1 gives 1, 254, 0x5B.
std::array<PaletteEntry, 256> DistinctPalette() {
    std::array<PaletteEntry, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        palette[i] = PaletteEntry{index, static_cast<std::uint8_t>(255 - index),
                                  static_cast<std::uint8_t>(index ^ 0x5A), 0};
    }
    return palette;
}

Picture BlockPicture(const Picture& cells, std::int32_t scale, std::int32_t x, std::int32_t y,
                     std::int32_t target_width, std::int32_t target_height) {
    // The product is taken in 32 bits before the cast, so the target's area must fit there.
    Picture picture{target_width, target_height,
                    std::vector<std::uint32_t>(
                        static_cast<std::size_t>(target_width * target_height), kUntouched)};
    for (std::int32_t row = 0; row < cells.height; ++row) {
        for (std::int32_t column = 0; column < cells.width; ++column) {
            for (std::int32_t dy = 0; dy < scale; ++dy) {
                for (std::int32_t dx = 0; dx < scale; ++dx) {
                    const std::int32_t px = x + column * scale + dx;
                    const std::int32_t py = y + row * scale + dy;
                    // Both coordinates are tested before they are flattened; a px past the right
                    // edge would otherwise paint the start of the next row. With x = -4 and scale
                    // 6, the first block keeps only its columns 4 and 5, at px 0 and 1.
                    if (px >= 0 && px < target_width && py >= 0 && py < target_height) {
                        picture.pixels[static_cast<std::size_t>(py * target_width + px)] =
                            cells.At(column, row);
                    }
                }
            }
        }
    }
    return picture;
}

std::string FirstDifference(const PixelTarget& target, const Picture& expected) {
    // Must come first: the loops below index both pictures by the expected size.
    if (target.Width() != expected.width || target.Height() != expected.height) {
        return "the target is not the expected picture's size";
    }
    for (std::int32_t y = 0; y < expected.height; ++y) {
        for (std::int32_t x = 0; x < expected.width; ++x) {
            if (target.At(x, y) != expected.At(x, y)) {
                std::ostringstream out;
                out << std::hex << "pixel " << std::dec << x << ", " << y << " is 0x" << std::hex
                    << target.At(x, y) << " where 0x" << expected.At(x, y) << " was expected";
                return out.str();
            }
        }
    }
    return {};
}

namespace {

SectionDescription IndexedDescription(std::int32_t width, std::int32_t height, bool top_down,
                                      const std::array<PaletteEntry, 256>& colours) {
    // A negative height is how a section asks for top-down storage.
    SectionDescription description = DescribeSection(width, top_down ? -height : height, 8);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // BITMAPINFO itself has room for one colour, so entry 0 goes there and entry i into
        // more_colours[i - 1], up to 254 for index 255.
        RGBQUAD& entry = i == 0 ? description.info.bmiColors[0] : description.more_colours[i - 1];
        entry = RGBQUAD{colours[i].blue, colours[i].green, colours[i].red, 0};
    }
    return description;
}

}  // namespace

// Rows of a section start on 4-byte boundaries, so the stride rounds the width up: 5 becomes 8,
// 401 becomes 404. `bits_` points into the memory of `section_`, which is declared first and
// therefore exists when Bits() is called.
IndexedSection::IndexedSection(std::int32_t width, std::int32_t height, bool top_down,
                               const std::array<PaletteEntry, 256>& colours)
    : section_(IndexedDescription(width, height, top_down, colours),
               "cannot make the test's 8-bit section"),
      bits_(section_.Bits()),
      stride_((width + 3) / 4 * 4),
      height_(height),
      top_down_(top_down) {}

}  // namespace zelvane::test
