// The program's icon files, built from the flame picture of assets/flame_icon.h: the Windows
// icon (32x32 and 16x16 in 16 colours, 32x32 monochrome) and PNGs for Linux desktops, 32x32 and
// the other sizes that icon themes list.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zelvane::tools {

using Bytes = std::vector<std::uint8_t>;

// One image of the icon: square, `bits_per_pixel` 4 or 1, one palette index per pixel (top row
// first) and a transparency flag per pixel.
struct IconImage {
    int size = 0;
    int bits_per_pixel = 0;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// The three images of the icon, in the order the icon file lists them.
IconImage FlameImage32();
IconImage FlameImage16();
IconImage FlameImageMonochrome();

// The sizes an icon theme gets: the icon's own 16 and 32, and whole multiples of 32 for the
// larger launchers, so that every pixel of the picture stays a sharp square.
inline constexpr std::array<int, 5> kThemeIconSizes{16, 32, 64, 128, 256};

// The picture at one of kThemeIconSizes: 16 is FlameImage16, a multiple of 32 repeats each
// pixel of FlameImage32 in a square block.
IconImage FlameImageOfSize(int size);

Bytes IcoFile();
Bytes PngFile(const IconImage& image);
// The 32x32 PNG (assets/zelvane.png).
Bytes PngFile();

}  // namespace zelvane::tools
