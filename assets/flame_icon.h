// The program's icon: a small flame in the fire's colours, 32x32 pixels indexing a 16-colour
// table. tools/make_icon.cpp turns it into assets/zelvane.ico and assets/zelvane.png.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelvane {

struct IconColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr int kFlameIconSize = 32;

// Index 0 is the black background, left transparent by the icon's mask; 1 to 15 climb from
// dark red through orange to pale yellow, as the fire does.
inline constexpr std::array<IconColour, 16> kFlameIconColours{{
    {0x00, 0x00, 0x00},
    {0x40, 0x00, 0x00},
    {0x60, 0x00, 0x00},
    {0x80, 0x08, 0x00},
    {0xA0, 0x10, 0x00},
    {0xC0, 0x18, 0x00},
    {0xE0, 0x20, 0x00},
    {0xF8, 0x30, 0x00},
    {0xFC, 0x48, 0x00},
    {0xFC, 0x60, 0x00},
    {0xFC, 0x78, 0x00},
    {0xFC, 0x90, 0x00},
    {0xFC, 0xA8, 0x00},
    {0xFC, 0xC0, 0x10},
    {0xFC, 0xD8, 0x40},
    {0xFC, 0xF0, 0x80},
}};

// One character per pixel, top row first: '.' is index 0, '1'-'9' and 'A'-'F' are 1 to 15.
inline constexpr std::array<std::string_view, kFlameIconSize> kFlameIconRows{{
    "................................", "................................",
    "................1...............", "................1...............",
    "................21..............", "...............131..............",
    "...............2321.............", "...............2431.............",
    "..............135321............", ".............1245431............",
    ".............1356532............", "............124675431...........",
    "...........1235776532...........", "...........23468875421..........",
    "..........134578986532..........", ".........1245679A875421.........",
    "........1235678AA976432.........", ".......12345789BBA875421........",
    ".......2345689ACCA9765321.......", "......1345679ABDCB9875431.......",
    ".....1245678ABCEDCA9765421......", ".....1346789BCDEECB9876431......",
    ".....134689ABDEFEDCA986431......", ".....124689BCEFFFECB986421......",
    "......24579BCEFFFECB97542.......", "......13468ACDFFFDCA86431.......",
    ".......23578ACDDDCA87532........", "........245789AAA987542.........",
    ".........2356778776532..........", "..........12345554321...........",
    "............1122211.............", "................................",
}};

constexpr int FlameIconDigit(char c) {
    if (c == '.')
        return 0;
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Colour index of the pixel at column x, row y (0 = top).
constexpr int FlameIconIndex(int x, int y) {
    return FlameIconDigit(kFlameIconRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
}

constexpr bool FlameIconIsWellFormed() {
    for (std::string_view row : kFlameIconRows) {
        if (row.size() != kFlameIconSize)
            return false;
        for (char c : row) {
            if (FlameIconDigit(c) < 0)
                return false;
        }
    }
    return true;
}

static_assert(FlameIconIsWellFormed(), "every icon row is 32 pixels of '.', '1'-'9' or 'A'-'F'");

}  // namespace zelvane
