// The program's icon files, built from the flame picture of assets/flame_icon.h: the Windows
// icon (32x32 and 16x16 in 16 colours, 32x32 monochrome) and a 32x32 PNG for Linux desktops.
#pragma once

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

Bytes IcoFile();
Bytes PngFile();

}  // namespace zelvane::tools
