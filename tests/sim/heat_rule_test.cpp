// The whole-row heat rule against the rule computed cell by cell: named cases of the rule's own
// definition, every exact half, every unit for a spread of sums, each unit around every value
// of r where the result changes for every sum, and rows of every length and offset.
#include "sim/heat_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "tests/sim/draw_sources.h"

namespace zelvane {
namespace {

using testing::kUnits;
using testing::UnitDraw;

// Bytes whose every window of three sums to s: a period-3 pattern a, b, c with a + b + c = s.
std::vector<std::uint8_t> BelowSumming(int s, std::size_t cells) {
    const int a = std::min(s, 255);
    const int b = std::min(s - a, 255);
    const int pattern[] = {a, b, s - a - b};
    std::vector<std::uint8_t> below(cells + 2);
    for (std::size_t i = 0; i < below.size(); ++i) {
        below[i] = static_cast<std::uint8_t>(pattern[i % 3]);
    }
    return below;
}

std::vector<std::uint8_t> ApplyUnits(const std::vector<std::uint8_t>& below,
                                     const std::vector<std::uint32_t>& units) {
    std::vector<std::uint8_t> cells(units.size(), 0xAA);
    ApplyHeatRule(below, units, cells);
    return cells;
}

// The definition's own answers. Where r is a whole unit, as the program's draws are, the row
// rule must give the same in a run long enough for its vector loop, at every position.
TEST(HeatRule, NamedCases) {
    struct Case {
        const char* name;
        int s;
        float r;
        int expected;
    };
    const Case cases[] = {
        {"full heat, no cooling", 765, 0.0f, 255},
        {"half goes up to even", 765, 0.5f, 252},                      // 251.5
        {"half goes down to even", 762, 0.5f, 250},                    // 250.5
        {"half above zero", 15, 0.5f, 2},                              // 1.5
        {"half just below zero", 9, 0.5f, 0},                          // -0.5
        {"5/14: r * 7 is not rounded to float", 12, 5.0f / 14.0f, 1},  // 1.49999994
        {"coldest, r just below 1", 0, std::nextafter(1.0f, 0.0f), 0},
        {"cold, no cooling", 0, 0.0f, 0},
        {"bottom-left cell, no cooling", 510, 0.0f, 170},
        {"bottom-left cell, r just below 1", 510, std::nextafter(1.0f, 0.0f), 163},
        {"smallest r", 1, std::numeric_limits<float>::denorm_min(), 0},
        {"smallest r, two thirds", 2, std::numeric_limits<float>::denorm_min(), 1},
        {"smallest unit, two thirds", 2, 0x1p-24f, 1},
        {"one unit above a half", 12, 3595117 * 0x1p-24f, 3},  // 2.5000003
        {"one unit below a half", 12, 3595118 * 0x1p-24f, 2},  // 2.4999999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlainHeatRule(c.s, c.r), c.expected) << "the plain rule itself";
        const float scaled = c.r * 0x1p24f;
        if (scaled != std::floor(scaled)) {
            continue;  // no unit gives this r
        }
        const std::vector<std::uint32_t> units(37, static_cast<std::uint32_t>(scaled));
        EXPECT_EQ(ApplyUnits(BelowSumming(c.s, units.size()), units),
                  std::vector<std::uint8_t>(units.size(), static_cast<std::uint8_t>(c.expected)));
    }
}

// r = 1/2 (unit 2^23) makes s/3 - 3.5 a half for every multiple of 3: the cells the integer loop
// hands to the plain rule.
TEST(HeatRule, EveryExactHalfGoesToEven) {
    for (int s = 0; s <= 765; s += 3) {
        const std::vector<std::uint32_t> units(19, kUnits / 2);
        const int half_up = s / 3 - 3;  // s/3 - 3.5 + 0.5
        const int expected = std::max(0, half_up % 2 == 0 ? half_up : half_up - 1);
        EXPECT_EQ(ApplyUnits(BelowSumming(s, units.size()), units),
                  std::vector<std::uint8_t>(units.size(), static_cast<std::uint8_t>(expected)))
            << "s = " << s;
    }
}

// Applies the rule to the row of `length` cells starting at `offset`, checking every cell
// against the cell rule and that nothing around the row is written.
void ExpectRowMatchesTheCellRule(const std::vector<std::uint8_t>& below,
                                 const std::vector<std::uint32_t>& units, std::size_t offset,
                                 std::size_t length) {
    std::vector<std::uint8_t> cells(length + 2, 0xAA);
    const std::span<std::uint8_t> inside = std::span(cells).subspan(1, length);
    ApplyHeatRule(std::span(below).subspan(offset, length + 2),
                  std::span(units).subspan(offset, length), inside);
    ASSERT_EQ(cells.front(), 0xAA) << "wrote before the row";
    ASSERT_EQ(cells.back(), 0xAA) << "wrote after the row";
    for (std::size_t x = 0; x < length; ++x) {
        const std::size_t i = offset + x;
        const int s = below[i] + below[i + 1] + below[i + 2];
        ASSERT_EQ(inside[x], PlainHeatRule(s, UnitDraw(units[i])))
            << "offset " << offset << ", length " << length << ", x " << x;
    }
}

// The same for rows of every length starting at each of the first `offsets` positions.
void ExpectEveryRowMatchesTheCellRule(const std::vector<std::uint8_t>& below,
                                      const std::vector<std::uint32_t>& units,
                                      std::size_t offsets) {
    for (std::size_t offset = 0; offset < offsets; ++offset) {
        for (std::size_t length = 0; offset + length <= units.size(); ++length) {
            ExpectRowMatchesTheCellRule(below, units, offset, length);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(HeatRuleUnits, AgreesWithTheCellRuleForEveryUnit) {
    // Both ends of the range, sums with exact halves (multiples of 3), and the other residues.
    for (int s : {0, 1, 3, 12, 100, 509, 762, 765}) {
        SCOPED_TRACE(s);
        constexpr std::uint32_t kChunk = 1u << 16;
        const std::vector<std::uint8_t> below = BelowSumming(s, kChunk);
        std::vector<std::uint32_t> units(kChunk);
        std::vector<std::uint8_t> cells(kChunk);
        for (std::uint32_t start = 0; start < kUnits; start += kChunk) {
            for (std::uint32_t i = 0; i < kChunk; ++i) {
                units[i] = start + i;
            }
            ApplyHeatRule(below, units, cells);
            for (std::uint32_t i = 0; i < kChunk; ++i) {
                ASSERT_EQ(cells[i], PlainHeatRule(s, UnitDraw(units[i]))) << "k = " << units[i];
            }
        }
    }
}

// For every sum: the units on both sides of each crossing of a half, the exact half 2^23, both
// ends, and a spread of others.
std::vector<std::uint32_t> UnitsAtCrossings(int s) {
    std::vector<std::uint32_t> units = {
        0, 1, 2, kUnits / 2 - 1, kUnits / 2, kUnits / 2 + 1, kUnits - 2, kUnits - 1};
    for (int j = s / 3 - 8; j <= s / 3; ++j) {
        const double crossing = (s / 3.0 - j - 0.5) / 7.0 * kUnits;
        if (crossing < 0.0 || crossing >= kUnits) {
            continue;
        }
        const auto k = static_cast<std::int64_t>(crossing);
        for (std::int64_t near = k - 3; near <= k + 3; ++near) {
            if (near >= 0 && near < kUnits) {
                units.push_back(static_cast<std::uint32_t>(near));
            }
        }
    }
    for (std::uint32_t k = 12345; k < kUnits; k += 99991) {
        units.push_back(k);
    }
    return units;
}

TEST(HeatRuleUnits, AgreesWithTheCellRuleAtEveryCrossingForEverySum) {
    for (int s = 0; s <= 765; ++s) {
        SCOPED_TRACE(s);
        const std::vector<std::uint32_t> units = UnitsAtCrossings(s);
        const std::vector<std::uint8_t> cells = ApplyUnits(BelowSumming(s, units.size()), units);
        for (std::size_t x = 0; x < units.size(); ++x) {
            ASSERT_EQ(cells[x], PlainHeatRule(s, UnitDraw(units[x]))) << "k = " << units[x];
        }
    }
}

// Exact halves anywhere in rows of any length, alone or in runs, among random sums and units:
// each is put right without touching the cells around it or anything outside the row.
TEST(HeatRuleUnits, HalvesAnywhereInRowsOfEveryLengthAndOffset) {
    std::mt19937 engine(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::uint32_t> unit(0, kUnits - 1);
    std::vector<std::uint8_t> below(70);
    std::vector<std::uint32_t> units(68);
    for (int round = 0; round < 40; ++round) {
        for (auto& b : below) {
            b = static_cast<std::uint8_t>(byte(engine));
        }
        for (std::size_t i = 0; i < units.size(); ++i) {
            units[i] = (i + static_cast<std::size_t>(round)) % 5 < 2 ? kUnits / 2 : unit(engine);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectEveryRowMatchesTheCellRule(below, units, 3));
    }
}

// Rows of several groups of 64 cells (the savers' wide form takes whole groups, the loop the
// rest) at offsets that move the groups against the units, with random sums and units and an
// exact half in some groups only, on a sum whose half-up differs from half-to-even: each cell as
// the cell rule gives it, nothing outside written.
TEST(HeatRuleUnits, LongRowsAgreeWithTheCellRuleAtEveryOffset) {
    std::mt19937 engine(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::uint32_t> unit(0, kUnits - 1);
    std::vector<std::uint8_t> below(3842 + 64);
    std::vector<std::uint32_t> units(3840 + 64);
    for (auto& b : below) {
        b = static_cast<std::uint8_t>(byte(engine));
    }
    for (auto& k : units) {
        k = unit(engine);
    }
    for (const std::size_t half_at : {std::size_t{70}, std::size_t{1000}, std::size_t{3800}}) {
        units[half_at] = kUnits / 2;
        std::fill_n(below.begin() + static_cast<std::ptrdiff_t>(half_at), 3, 101);  // 101 - 3.5
    }
    constexpr std::size_t kLengths[] = {127, 128, 129, 200, 3839, 3840};
    constexpr std::size_t kOffsets[] = {0, 1, 2, 31, 63};
    for (const std::size_t length : kLengths) {
        for (const std::size_t offset : kOffsets) {
            ExpectRowMatchesTheCellRule(below, units, offset, length);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace zelvane
