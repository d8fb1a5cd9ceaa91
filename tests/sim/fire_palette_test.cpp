// The fire palette against its every value, written out, and the landmarks that say what the
// values are: black at the bottom, red climbing to its hold, then green climbing to yellow.
#include "sim/fire_palette.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace zelvane {
namespace {

// Red and green of every entry, interleaved: element 2i is entry i's red, 2i + 1 its green. The
// palette builds them from its rule; a wrong step, offset or cap shows here at the entry.
// clang-format off
constexpr std::uint8_t kRedGreen[512] = {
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

TEST(FirePalette, EveryEntryHasItsRedAndGreenAndNoBlue) {
    const auto palette = BuildPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE(i);
        const PaletteEntry& entry = palette[i];
        EXPECT_EQ(entry.red, kRedGreen[2 * i]);
        EXPECT_EQ(entry.green, kRedGreen[2 * i + 1]);
        EXPECT_EQ(entry.blue, 0);
        EXPECT_EQ(entry.reserved, 0);
    }
}

// The points a reader checks the table by: the first red, the hold, the first green, the top.
TEST(FirePalette, Landmarks) {
    struct Landmark {
        int index, red, green;
    };
    const Landmark landmarks[] = {
        {0, 0, 0},     {6, 0, 0},     {7, 4, 0},     {8, 8, 0},       {127, 244, 0},
        {128, 248, 0}, {130, 248, 0}, {131, 248, 4}, {255, 248, 252},
    };
    const auto palette = BuildPalette();
    for (const Landmark& l : landmarks) {
        SCOPED_TRACE(l.index);
        EXPECT_EQ(palette[static_cast<std::size_t>(l.index)].red, l.red);
        EXPECT_EQ(palette[static_cast<std::size_t>(l.index)].green, l.green);
    }
    for (int i = 0; i <= 6; ++i) {
        const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.red | e.green | e.blue, 0) << "entry " << i << " is not black";
    }
}

}  // namespace
}  // namespace zelvane
