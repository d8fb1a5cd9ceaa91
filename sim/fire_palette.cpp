// Unpacks the interleaved red and green values into colour-table entries.
#include "sim/fire_palette.h"

#include <cstddef>

namespace zelvane {

std::array<PaletteEntry, 256> BuildPalette() {
    std::array<PaletteEntry, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = PaletteEntry{.blue = 0,
                                  .green = PaletteValues[2 * i + 1],
                                  .red = PaletteValues[2 * i],
                                  .reserved = 0};
    }
    return palette;
}

}  // namespace zelvane
