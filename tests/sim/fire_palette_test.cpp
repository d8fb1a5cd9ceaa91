// The fire palette: its landmarks, the step rule every entry follows, and its byte layout.
#include "sim/fire_palette.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace zelvane {
namespace {

// 8 * floor(j / 4), plus 4 when j mod 4 is 3; 0 below 0.
int Step(int j) {
    if (j < 0) {
        return 0;
    }
    return 8 * (j / 4) + (j % 4 == 3 ? 4 : 0);
}

TEST(FirePalette, EveryEntryFollowsTheStepRule) {
    const auto palette = BuildPalette();
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const PaletteEntry& entry = palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.red, std::min(248, Step(i - 4)));
        EXPECT_EQ(entry.green, i < 128 ? 0 : Step(i - 128));
        EXPECT_EQ(entry.blue, 0);
        EXPECT_EQ(entry.reserved, 0);
    }
}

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

TEST(FirePalette, ValuesInterleaveRedAndGreen) {
    const auto palette = BuildPalette();
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(palette[i].red, PaletteValues[2 * i]);
        EXPECT_EQ(palette[i].green, PaletteValues[2 * i + 1]);
    }
    for (std::uint8_t v : PaletteValues) {
        EXPECT_EQ(v % 4, 0);
        EXPECT_LE(v, 252);
    }
}

TEST(FirePalette, EntryIsBlueGreenRedReserved) {
    const PaletteEntry entry{.blue = 1, .green = 2, .red = 3, .reserved = 4};
    unsigned char bytes[4];
    std::memcpy(bytes, &entry, sizeof bytes);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(sizeof(std::array<PaletteEntry, 256>), 1024u);
}

}  // namespace
}  // namespace zelvane
