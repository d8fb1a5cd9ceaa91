// The heat field: creation, bounds, the frame rule on known rows, and whole frames against a
// field computed cell by cell, as written, from the same draws.
#include "sim/heat_field.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "sim/heat_rule.h"
#include "sim/random.h"
#include "tests/sim/draw_sources.h"

namespace zelvane {
namespace {

using testing::AdversarialDraws;
using testing::AnyUnitFloat;
using testing::ScriptedSource;
using Bytes = std::vector<std::uint8_t>;

Bytes RowOf(const HeatField& field, int y) {
    const auto row = field.Row(static_cast<std::int16_t>(y));
    return Bytes(row.begin(), row.end());
}

template <class Source>
void ComputeFrame(HeatField& field, Source&& random) {
    for (int y = field.Height() - 1; y >= 0; --y) {
        field.ComputeRow(static_cast<std::int16_t>(y), random);
    }
}

// The field as first written down: one flat block, each cell from the three below it on that
// block, one draw per cell in column order.
class ReferenceField {
public:
    ReferenceField(int width, int height)
        : width_(width), cells_(static_cast<std::size_t>(width * (height + 1))) {
        std::fill(cells_.end() - width, cells_.end(), std::uint8_t{255});
    }

    void ComputeRow(int y, const std::function<float()>& random) {
        const int row_start = y * width_;
        const int below = row_start + width_ - 1;
        for (int x = 0; x <= width_ - 2; ++x) {
            const float r = random();
            const int s = At(below + x) + At(below + x + 1) + At(below + x + 2);
            cells_[static_cast<std::size_t>(row_start + x)] = PlainHeatRule(s, r);
        }
    }

    Bytes Row(int y) const {
        const auto start = cells_.begin() + y * width_;
        return Bytes(start, start + width_);
    }

private:
    int At(int i) const { return cells_[static_cast<std::size_t>(i)]; }

    int width_;
    Bytes cells_;
};

const auto kZero = [] { return 0.0f; };

TEST(HeatField, StartsColdAboveAHotRow) {
    const HeatField field(7, 3);
    EXPECT_EQ(field.Width(), 7);
    EXPECT_EQ(field.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(RowOf(field, y), Bytes(7, 0)) << "row " << y;
    }
    EXPECT_EQ(RowOf(field, 3), Bytes(7, 255));
}

TEST(HeatField, SizesOutsideTheirRangeRaise) {
    struct Case {
        int width, height;
        const char* message;
    };
    const Case cases[] = {
        {3, 32767, "Arithmetic overflow: 32767 + 1 does not fit in 16 bits"},
        {0, 5, "Size below 1: width is 0"},
        {-1, 5, "Size below 1: width is -1"},
        {5, 0, "Size below 1: height is 0"},
        {5, -32768, "Size below 1: height is -32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        try {
            HeatField field(static_cast<std::int16_t>(c.width),
                            static_cast<std::int16_t>(c.height));
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(HeatField, TallestFieldWorks) {
    HeatField field(3, 32766);
    EXPECT_EQ(RowOf(field, 32766), Bytes(3, 255));
    field.ComputeRow(32765, kZero);
    EXPECT_EQ(RowOf(field, 32765), (Bytes{170, 255, 0}));
    EXPECT_EQ(RowOf(field, 0), Bytes(3, 0));
}

TEST(HeatField, RowsOutsideTheFieldRaiseAndDrawNothing) {
    HeatField field(4, 3);
    EXPECT_NO_THROW(field.Row(3));  // the hot row can be read
    EXPECT_THROW(field.Row(4), RuntimeError);
    EXPECT_THROW(field.Row(-1), RuntimeError);

    ScriptedSource source({});
    EXPECT_THROW(field.ComputeRow(3, source), RuntimeError);  // the hot row is never computed
    EXPECT_THROW(field.ComputeRow(-1, source), RuntimeError);
    EXPECT_EQ(source.Drawn(), 0u);
    try {
        field.ComputeRow(3, source);
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()), "Index out of range: row 3 is not in 0 to 2");
    }
}

TEST(HeatField, WidthOneDrawsNothingAndStaysBlack) {
    HeatField field(1, 5);
    ScriptedSource source({});
    for (int frame = 0; frame < 3; ++frame) {
        ComputeFrame(field, source);
    }
    EXPECT_EQ(source.Drawn(), 0u);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(RowOf(field, y), Bytes{0});
    }
    EXPECT_EQ(RowOf(field, 5), Bytes{255});
}

TEST(HeatField, WithoutCoolingTheFrameIsFixed) {
    HeatField field(8, 4);
    ComputeFrame(field, kZero);
    // Column 0 sees the always-black last cell of its own row; the last column is never computed.
    EXPECT_EQ(RowOf(field, 3), (Bytes{170, 255, 255, 255, 255, 255, 255, 0}));
    EXPECT_EQ(RowOf(field, 2), (Bytes{142, 227, 255, 255, 255, 255, 170, 0}));
    EXPECT_EQ(RowOf(field, 1), (Bytes{123, 208, 246, 255, 255, 227, 142, 0}));

    std::vector<Bytes> first;
    for (int y = 0; y <= 4; ++y) {
        first.push_back(RowOf(field, y));
    }
    ComputeFrame(field, kZero);
    for (int y = 0; y <= 4; ++y) {
        EXPECT_EQ(RowOf(field, y), first[static_cast<std::size_t>(y)]) << "row " << y;
    }
}

TEST(HeatField, HeightOneIsComputedFromTheHotRowEveryFrame) {
    HeatField field(5, 1);
    ComputeFrame(field, kZero);
    EXPECT_EQ(RowOf(field, 0), (Bytes{170, 255, 255, 255, 0}));
    // r = 0.5: 166.5 and 251.5 go to the even neighbours.
    ComputeFrame(field, [] { return 0.5f; });
    EXPECT_EQ(RowOf(field, 0), (Bytes{166, 252, 252, 252, 0}));
    ComputeFrame(field, kZero);
    EXPECT_EQ(RowOf(field, 0), (Bytes{170, 255, 255, 255, 0}));
}

TEST(HeatField, OneDrawPerCellInColumnOrder) {
    // Row 1 of a 6 x 2 field: column x gets the x-th draw, so the row shows the draws' order.
    const std::vector<float> draws = {0.0f, 1.0f / 7, 2.0f / 7, 3.0f / 7, 4.0f / 7,  // row 1
                                      0.0f, 0.0f,     0.0f,     0.0f,     0.0f};     // row 0
    HeatField field(6, 2);
    ScriptedSource source(draws);
    field.ComputeRow(1, source);
    EXPECT_EQ(source.Drawn(), 5u);
    EXPECT_EQ(RowOf(field, 1), (Bytes{170, 254, 253, 252, 251, 0}));
    field.ComputeRow(0, source);
    EXPECT_EQ(source.Drawn(), 10u);
}

TEST(HeatField, TheHotRowAndLastColumnNeverChange) {
    HeatField field(33, 20);
    Random random(8);
    for (int frame = 0; frame < 10; ++frame) {
        ComputeFrame(field, random);
        EXPECT_EQ(RowOf(field, 20), Bytes(33, 255));
        for (int y = 0; y < 20; ++y) {
            EXPECT_EQ(RowOf(field, y).back(), 0) << "row " << y;
        }
    }
}

// Frames of the field against the reference, drawing from one shared stream of values: any float
// in [0, 1), with the adversarial values mixed in.
TEST(HeatField, AgreesWithTheCellRuleForManyWidths) {
    const std::vector<float> adversarial = AdversarialDraws();
    for (int width : {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 64, 401}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 40;
        std::mt19937 engine(static_cast<std::uint32_t>(width));
        std::vector<float> stream;
        for (int i = 0; i < 3 * (width - 1) * height; ++i) {
            stream.push_back(i % 5 == 0
                                 ? adversarial[static_cast<std::size_t>(i / 5) % adversarial.size()]
                                 : AnyUnitFloat(engine));
        }
        HeatField field(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        ReferenceField reference(width, height);
        ScriptedSource fast(stream), slow(stream);
        for (int frame = 0; frame < 3; ++frame) {
            for (int y = height - 1; y >= 0; --y) {
                field.ComputeRow(static_cast<std::int16_t>(y), fast);
                reference.ComputeRow(y, std::ref(slow));
                ASSERT_EQ(RowOf(field, y), reference.Row(y)) << "frame " << frame << ", row " << y;
            }
        }
        EXPECT_EQ(fast.Drawn(), stream.size());
    }
}

// The program's generator draws a whole row at a time; the field must see the same values in
// the same order as one draw per cell would give.
TEST(HeatField, WithTheProgramsGeneratorAgreesWithTheCellRule) {
    for (int width : {2, 3, 16, 17, 18, 100, 401, 1920}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 120;
        HeatField field(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        ReferenceField reference(width, height);
        Random fast(77), slow(77);
        for (int frame = 0; frame < 2; ++frame) {
            for (int y = height - 1; y >= 0; --y) {
                field.ComputeRow(static_cast<std::int16_t>(y), fast);
                reference.ComputeRow(y, std::ref(slow));
                ASSERT_EQ(RowOf(field, y), reference.Row(y)) << "frame " << frame << ", row " << y;
            }
        }
        EXPECT_EQ(fast(), slow()) << "the two generators drifted apart";
    }
}

// Random offers its draws as whole units, and the field then takes the integer rule; the same
// generator seen only through its call operator takes the double rule. Every row must agree.
TEST(HeatField, UnitsFromTheGeneratorGiveTheBytesOfTheDoubleRule) {
    for (int width : {2, 17, 401, 1920}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 100;
        HeatField by_units(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        HeatField by_floats(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        Random units(31), floats(31);
        const auto one_at_a_time = [&floats] { return floats(); };
        for (int frame = 0; frame < 3; ++frame) {
            for (int y = height - 1; y >= 0; --y) {
                by_units.ComputeRow(static_cast<std::int16_t>(y), units);
                by_floats.ComputeRow(static_cast<std::int16_t>(y), one_at_a_time);
                ASSERT_EQ(RowOf(by_units, y), RowOf(by_floats, y))
                    << "frame " << frame << ", row " << y;
            }
        }
    }
}

// A source of scripted units: the exact half 2^23 (r = 1/2), its neighbours and both ends come
// up far more often than from the generator.
class ScriptedUnits {
public:
    explicit ScriptedUnits(std::uint32_t seed) : engine_(seed) {}

    void FillUnits(std::span<std::uint32_t> out) {
        static constexpr std::uint32_t kAwkward[] = {
            0, 1, (1u << 23) - 1, 1u << 23, (1u << 23) + 1, (1u << 24) - 1};
        std::uniform_int_distribution<std::uint32_t> any(0, (1u << 24) - 1);
        std::uniform_int_distribution<std::size_t> pick(0, 2 * std::size(kAwkward) - 1);
        for (std::uint32_t& k : out) {
            const std::size_t i = pick(engine_);
            k = i < std::size(kAwkward) ? kAwkward[i] : any(engine_);
            drawn_.push_back(static_cast<float>(k) * 0x1p-24f);
        }
    }
    const std::vector<float>& Drawn() const { return drawn_; }

private:
    std::mt19937 engine_;
    std::vector<float> drawn_;
};

TEST(HeatField, ScriptedUnitsAgreeWithTheCellRule) {
    for (int width : {3, 16, 18, 401}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const int height = 60;
        HeatField field(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        ReferenceField reference(width, height);
        ScriptedUnits units(static_cast<std::uint32_t>(width));
        for (int frame = 0; frame < 3; ++frame) {
            for (int y = height - 1; y >= 0; --y) {
                field.ComputeRow(static_cast<std::int16_t>(y), units);
                // The reference replays the same draws, one per cell.
                const std::vector<float>& drawn = units.Drawn();
                std::size_t next = drawn.size() - static_cast<std::size_t>(width - 1);
                reference.ComputeRow(y, [&] { return drawn[next++]; });
                ASSERT_EQ(RowOf(field, y), reference.Row(y)) << "frame " << frame << ", row " << y;
            }
        }
    }
}

}  // namespace
}  // namespace zelvane
