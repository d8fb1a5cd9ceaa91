// The whole-row heat rule against the rule computed cell by cell, for every sum s, at and around
// each value of r where the result changes, and for every row length and offset.
#include "sim/heat_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/sim/reference_rule.h"

namespace zelvane {
namespace {

using testing::AdversarialDraws;
using testing::AnyUnitFloat;
using testing::ReferenceCell;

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
        ASSERT_EQ(ReferenceCell(c.s, c.r), c.expected) << "the case itself is wrong";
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
            ASSERT_EQ(cells[x], ReferenceCell(s, draws[x])) << "r = " << draws[x];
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
        for (std::size_t offset = 0; offset < 4; ++offset) {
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
                    ASSERT_EQ(inside[x], ReferenceCell(s, draws[i]))
                        << "offset " << offset << ", length " << length << ", x " << x;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zelvane
