// The fixed fire palette: 256 colours from black through red and orange to yellow, indexed by
// heat. Red climbs over entries 7 to 127 and holds; green climbs over entries 131 to 255.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace zelvane {

// The rule the palette follows, as its definition: colours climb in steps of 8 every four
// entries, with a half step on the fourth. step(j) = 0 below 0, else 8 * floor(j / 4), plus 4
// when j mod 4 is 3.
constexpr int PaletteStep(int j) {
    return j < 0 ? 0 : 8 * (j / 4) + (j % 4 == 3 ? 4 : 0);
}

// Red climbs from entry 4 on (first showing at entry 7) and holds at 248 from entry 128.
constexpr int PaletteRed(int i) {
    return std::min(248, PaletteStep(i - 4));
}

// Green is 0 up to entry 127, then climbs to 252 at entry 255.
constexpr int PaletteGreen(int i) {
    return i < 128 ? 0 : PaletteStep(i - 128);
}

// One colour-table entry, laid out as the graphics interface's RGBQUAD.
struct PaletteEntry {
    std::uint8_t blue, green, red, reserved;
};
static_assert(sizeof(PaletteEntry) == 4, "a palette entry is four bytes, blue first");

// Red and green of every entry, interleaved: element 2i is entry i's red, 2i + 1 its green.
// The table is the palette; the rule above is what it follows (the tests check every entry).
// clang-format off
inline constexpr std::array<std::uint8_t, 512> PaletteValues = {
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   4,   0,  // 0-7
      8,   0,   8,   0,   8,   0,  12,   0,  16,   0,  16,   0,  16,   0,  20,   0,  // 8-15
     24,   0,  24,   0,  24,   0,  28,   0,  32,   0,  32,   0,  32,   0,  36,   0,  // 16-23
     40,   0,  40,   0,  40,   0,  44,   0,  48,   0,  48,   0,  48,   0,  52,   0,  // 24-31
     56,   0,  56,   0,  56,   0,  60,   0,  64,   0,  64,   0,  64,   0,  68,   0,  // 32-39
     72,   0,  72,   0,  72,   0,  76,   0,  80,   0,  80,   0,  80,   0,  84,   0,  // 40-47
     88,   0,  88,   0,  88,   0,  92,   0,  96,   0,  96,   0,  96,   0, 100,   0,  // 48-55
    104,   0, 104,   0, 104,   0, 108,   0, 112,   0, 112,   0, 112,   0, 116,   0,  // 56-63
    120,   0, 120,   0, 120,   0, 124,   0, 128,   0, 128,   0, 128,   0, 132,   0,  // 64-71
    136,   0, 136,   0, 136,   0, 140,   0, 144,   0, 144,   0, 144,   0, 148,   0,  // 72-79
    152,   0, 152,   0, 152,   0, 156,   0, 160,   0, 160,   0, 160,   0, 164,   0,  // 80-87
    168,   0, 168,   0, 168,   0, 172,   0, 176,   0, 176,   0, 176,   0, 180,   0,  // 88-95
    184,   0, 184,   0, 184,   0, 188,   0, 192,   0, 192,   0, 192,   0, 196,   0,  // 96-103
    200,   0, 200,   0, 200,   0, 204,   0, 208,   0, 208,   0, 208,   0, 212,   0,  // 104-111
    216,   0, 216,   0, 216,   0, 220,   0, 224,   0, 224,   0, 224,   0, 228,   0,  // 112-119
    232,   0, 232,   0, 232,   0, 236,   0, 240,   0, 240,   0, 240,   0, 244,   0,  // 120-127
    248,   0, 248,   0, 248,   0, 248,   4, 248,   8, 248,   8, 248,   8, 248,  12,  // 128-135
    248,  16, 248,  16, 248,  16, 248,  20, 248,  24, 248,  24, 248,  24, 248,  28,  // 136-143
    248,  32, 248,  32, 248,  32, 248,  36, 248,  40, 248,  40, 248,  40, 248,  44,  // 144-151
    248,  48, 248,  48, 248,  48, 248,  52, 248,  56, 248,  56, 248,  56, 248,  60,  // 152-159
    248,  64, 248,  64, 248,  64, 248,  68, 248,  72, 248,  72, 248,  72, 248,  76,  // 160-167
    248,  80, 248,  80, 248,  80, 248,  84, 248,  88, 248,  88, 248,  88, 248,  92,  // 168-175
    248,  96, 248,  96, 248,  96, 248, 100, 248, 104, 248, 104, 248, 104, 248, 108,  // 176-183
    248, 112, 248, 112, 248, 112, 248, 116, 248, 120, 248, 120, 248, 120, 248, 124,  // 184-191
    248, 128, 248, 128, 248, 128, 248, 132, 248, 136, 248, 136, 248, 136, 248, 140,  // 192-199
    248, 144, 248, 144, 248, 144, 248, 148, 248, 152, 248, 152, 248, 152, 248, 156,  // 200-207
    248, 160, 248, 160, 248, 160, 248, 164, 248, 168, 248, 168, 248, 168, 248, 172,  // 208-215
    248, 176, 248, 176, 248, 176, 248, 180, 248, 184, 248, 184, 248, 184, 248, 188,  // 216-223
    248, 192, 248, 192, 248, 192, 248, 196, 248, 200, 248, 200, 248, 200, 248, 204,  // 224-231
    248, 208, 248, 208, 248, 208, 248, 212, 248, 216, 248, 216, 248, 216, 248, 220,  // 232-239
    248, 224, 248, 224, 248, 224, 248, 228, 248, 232, 248, 232, 248, 232, 248, 236,  // 240-247
    248, 240, 248, 240, 248, 240, 248, 244, 248, 248, 248, 248, 248, 248, 248, 252,  // 248-255
};
// clang-format on

// The 256 entries in index order, blue and reserved zero.
std::array<PaletteEntry, 256> BuildPalette();

}  // namespace zelvane
