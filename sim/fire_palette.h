// The fixed fire palette: 256 colours from black through red and orange to yellow, indexed by
// heat. Red climbs over entries 7 to 127 and holds; green climbs over entries 131 to 255.
#pragma once

#include <array>
#include <cstdint>

namespace zelvane {

// One colour-table entry: the channels of the graphics interface's RGBQUAD, in its order.
struct PaletteEntry {
    std::uint8_t blue, green, red, reserved;
};

// The 256 entries in index order, blue and reserved zero.
std::array<PaletteEntry, 256> BuildPalette();

}  // namespace zelvane
