// The rule the fire palette follows, and the entries it gives.
#include "sim/fire_palette.h"

#include <algorithm>
#include <cstddef>

namespace zelvane {
namespace {

// Colours climb in steps of 8 every four entries, with a half step on the fourth:
// step(j) = 0 below 0, else 8 * floor(j / 4), plus 4 when j mod 4 is 3.
constexpr int Step(int j) {
    return j < 0 ? 0 : 8 * (j / 4) + (j % 4 == 3 ? 4 : 0);
}

// Red climbs from entry 4 on (first showing at entry 7) and holds at 248 from entry 128.
constexpr std::uint8_t Red(int i) {
    return static_cast<std::uint8_t>(std::min(248, Step(i - 4)));
}

// Green is 0 up to entry 127, then climbs to 252 at entry 255.
constexpr std::uint8_t Green(int i) {
    return static_cast<std::uint8_t>(i < 128 ? 0 : Step(i - 128));
}

}  // namespace

std::array<PaletteEntry, 256> BuildPalette() {
    std::array<PaletteEntry, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int heat = static_cast<int>(i);
        palette[i] = PaletteEntry{.blue = 0, .green = Green(heat), .red = Red(heat), .reserved = 0};
    }
    return palette;
}

}  // namespace zelvane
