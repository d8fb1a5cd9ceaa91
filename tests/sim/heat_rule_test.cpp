// The whole-row heat rule against the rule computed cell by cell, for every sum s, at and around
// each value of r where the result changes, and for every row length and offset.
#include "sim/heat_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/sim/draw_sources.h"

namespace zelvane {
namespace {

using testing::AdversarialDraws;
using testing::AnyUnitFloat;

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

std::vector<std::uint8_t> Apply(const std::vector<std::uint8_t>& below,
                                const std::vector<float>& draws) {
    std::vector<std::uint8_t> cells(draws.size(), 0xAA);
    ApplyHeatRule(below, draws, cells);
    return cells;
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(PlainHeatRule(c.s, c.r), c.expected) << "the plain rule itself";
        // A run long enough for the vector loop, the case in every position of it.
        std::vector<float> draws(37, c.r);
        EXPECT_EQ(Apply(BelowSumming(c.s, draws.size()), draws),
                  std::vector<std::uint8_t>(draws.size(), static_cast<std::uint8_t>(c.expected)));
    }
}

// The result changes where s/3 - 7r crosses a half: at r = (s/3 - k - 1/2) / 7. The floats
// nearest each crossing are where any shortcut in the arithmetic shows.
std::vector<float> DrawsAtCrossings(int s) {
    std::vector<float> draws = AdversarialDraws();
    for (int k = s / 3 - 8; k <= s / 3; ++k) {
        const double crossing = (s / 3.0 - k - 0.5) / 7.0;
        if (crossing < 0.0 || crossing >= 1.0) {
            continue;
        }
        float r = static_cast<float>(crossing);
        for (int i = 0; i < 3 && r > 0.0f; ++i) {
            r = std::nextafter(r, 0.0f);
        }
        for (int i = 0; i < 7 && r < 1.0f; ++i, r = std::nextafter(r, 1.0f)) {
            draws.push_back(r);
        }
    }
    return draws;
}

TEST(HeatRule, AgreesWithTheCellRuleAtEveryCrossingForEverySum) {
    for (int s = 0; s <= 765; ++s) {
        SCOPED_TRACE(s);
        const std::vector<float> draws = DrawsAtCrossings(s);
        const std::vector<std::uint8_t> cells = Apply(BelowSumming(s, draws.size()), draws);
        for (std::size_t x = 0; x < draws.size(); ++x) {
            ASSERT_EQ(cells[x], PlainHeatRule(s, draws[x])) << "r = " << draws[x];
        }
    }
}

TEST(HeatRule, EveryExactHalfGoesToEven) {
    // r = 0.5 makes s/3 - 3.5 a half for every multiple of 3.
    for (int s = 0; s <= 765; s += 3) {
        const std::vector<float> draws(19, 0.5f);
        const int half_up = s / 3 - 3;  // s/3 - 3.5 + 0.5
        const int expected = std::max(0, half_up % 2 == 0 ? half_up : half_up - 1);
        EXPECT_EQ(Apply(BelowSumming(s, draws.size()), draws)[7], expected) << "s = " << s;
    }
}

// Applies the rule to rows of every length starting at each of the first `offsets` positions,
// checking every cell against the cell rule and that nothing around the row is written.
template <class Draw, class ToFloat>
void ExpectEveryRowMatchesTheCellRule(const std::vector<std::uint8_t>& below,
                                      const std::vector<Draw>& draws, std::size_t offsets,
                                      ToFloat to_float) {
    for (std::size_t offset = 0; offset < offsets; ++offset) {
        for (std::size_t length = 0; offset + length <= draws.size(); ++length) {
            std::vector<std::uint8_t> cells(length + 2, 0xAA);
            const std::span<std::uint8_t> inside = std::span(cells).subspan(1, length);
            ApplyHeatRule(std::span(below).subspan(offset, length + 2),
                          std::span(draws).subspan(offset, length), inside);
            ASSERT_EQ(cells.front(), 0xAA) << "wrote before the row";
            ASSERT_EQ(cells.back(), 0xAA) << "wrote after the row";
            for (std::size_t x = 0; x < length; ++x) {
                const std::size_t i = offset + x;
                const int s = below[i] + below[i + 1] + below[i + 2];
                ASSERT_EQ(inside[x], PlainHeatRule(s, to_float(draws[i])))
                    << "offset " << offset << ", length " << length << ", x " << x;
            }
        }
    }
}

TEST(HeatRule, AgreesWithTheCellRuleForEveryLengthAndOffset) {
    std::mt19937 engine(3);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::vector<float> adversarial = AdversarialDraws();
    std::vector<std::uint8_t> below(80);
    std::vector<float> draws(78);
    for (int round = 0; round < 50; ++round) {
        for (auto& b : below) {
            b = static_cast<std::uint8_t>(byte(engine));
        }
        for (std::size_t i = 0; i < draws.size(); ++i) {
            draws[i] = i % 3 == 0
                           ? adversarial[(i + static_cast<std::size_t>(round)) % adversarial.size()]
                           : AnyUnitFloat(engine);
        }
        ASSERT_NO_FATAL_FAILURE(
            ExpectEveryRowMatchesTheCellRule(below, draws, 4, [](float r) { return r; }));
    }
}

// The rule for draws given as whole units k of 2^-24, against the cell rule for r = k / 2^24.

constexpr std::uint32_t kUnits = 1u << 24;

float UnitDraw(std::uint32_t k) {
    return static_cast<float>(k) * 0x1p-24f;
}

std::vector<std::uint8_t> ApplyUnits(const std::vector<std::uint8_t>& below,
                                     const std::vector<std::uint32_t>& units) {
    std::vector<std::uint8_t> cells(units.size(), 0xAA);
    ApplyHeatRule(below, units, cells);
    return cells;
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
        ASSERT_NO_FATAL_FAILURE(ExpectEveryRowMatchesTheCellRule(below, units, 3, UnitDraw));
    }
}

}  // namespace
}  // namespace zelvane
