// The fire palette: the step rule that every entry of the table follows, the landmarks that pin
// the rule, and the entry's byte layout.
#include "sim/fire_palette.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace zelvane {
namespace {

// The table against the rule: a mistyped value shows here. BuildPalette must then hand out
// exactly those values, red and green in their places, with no blue.
TEST(FirePalette, TheTableAndEveryEntryFollowTheStepRule) {
    const auto palette = BuildPalette();
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const auto index = static_cast<std::size_t>(i);
        EXPECT_EQ(PaletteValues[2 * index], PaletteRed(i));
        EXPECT_EQ(PaletteValues[2 * index + 1], PaletteGreen(i));
        const PaletteEntry& entry = palette[index];
        EXPECT_EQ(entry.red, PaletteRed(i));
        EXPECT_EQ(entry.green, PaletteGreen(i));
        EXPECT_EQ(entry.blue, 0);
        EXPECT_EQ(entry.reserved, 0);
    }
}

// The rule itself, pinned by the values it must give: a wrong step would pass the test above.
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
        EXPECT_EQ(PaletteRed(l.index), l.red);
        EXPECT_EQ(PaletteGreen(l.index), l.green);
        EXPECT_EQ(palette[static_cast<std::size_t>(l.index)].red, l.red);
        EXPECT_EQ(palette[static_cast<std::size_t>(l.index)].green, l.green);
    }
    for (int i = 0; i <= 6; ++i) {
        const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.red | e.green | e.blue, 0) << "entry " << i << " is not black";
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
