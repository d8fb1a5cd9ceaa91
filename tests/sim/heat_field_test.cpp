// The heat field: creation, bounds, the frame rule on known rows, each row from the row below
// as it stands, and whole frames against a field computed cell by cell, as the rule is defined,
// from the same draws.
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

using testing::ConstantUnits;
using testing::kUnits;
using testing::ScriptedUnits;
using testing::UnitDraw;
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

// The field as the rule defines it: one flat block, each cell PlainHeatRule of the three cells
// AveragedCells names, one draw per cell in column order.
class ReferenceField {
public:
    ReferenceField(int width, int height)
        : width_(width), cells_(static_cast<std::size_t>(width * (height + 1))) {
        std::fill(cells_.end() - width, cells_.end(), std::uint8_t{255});
    }

    void ComputeRow(int y, const std::function<float()>& random) {
        for (int x = 0; x <= width_ - 2; ++x) {
            const int index = y * width_ + x;
            const float r = random();
            int s = 0;
            for (const std::int32_t averaged : AveragedCells(index, width_)) {
                s += cells_[static_cast<std::size_t>(averaged)];
            }
            cells_[static_cast<std::size_t>(index)] = PlainHeatRule(s, r);
        }
    }

    Bytes Row(int y) const {
        const auto start = cells_.begin() + y * width_;
        return Bytes(start, start + width_);
    }

private:
    int width_;
    Bytes cells_;
};

const ConstantUnits kNoCooling{0};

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
    field.ComputeRow(32765, kNoCooling);
    EXPECT_EQ(RowOf(field, 32765), (Bytes{170, 255, 0}));
    EXPECT_EQ(RowOf(field, 0), Bytes(3, 0));
}

TEST(HeatField, RowsOutsideTheFieldRaiseAndDrawNothing) {
    HeatField field(4, 3);
    EXPECT_NO_THROW(field.Row(3));  // the hot row can be read
    EXPECT_THROW(field.Row(4), RuntimeError);
    EXPECT_THROW(field.Row(-1), RuntimeError);

    ScriptedUnits source({});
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
    ScriptedUnits source({});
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
    ComputeFrame(field, kNoCooling);
    // Column 0 sees the always-black last cell of its own row; the last column is never computed.
    EXPECT_EQ(RowOf(field, 3), (Bytes{170, 255, 255, 255, 255, 255, 255, 0}));
    EXPECT_EQ(RowOf(field, 2), (Bytes{142, 227, 255, 255, 255, 255, 170, 0}));
    EXPECT_EQ(RowOf(field, 1), (Bytes{123, 208, 246, 255, 255, 227, 142, 0}));

    std::vector<Bytes> first;
    for (int y = 0; y <= 4; ++y) {
        first.push_back(RowOf(field, y));
    }
    ComputeFrame(field, kNoCooling);
    for (int y = 0; y <= 4; ++y) {
        EXPECT_EQ(RowOf(field, y), first[static_cast<std::size_t>(y)]) << "row " << y;
    }
}

TEST(HeatField, HeightOneIsComputedFromTheHotRowEveryFrame) {
    HeatField field(5, 1);
    ComputeFrame(field, kNoCooling);
    EXPECT_EQ(RowOf(field, 0), (Bytes{170, 255, 255, 255, 0}));
    // r = 0.5: 166.5 and 251.5 go to the even neighbours.
    ComputeFrame(field, ConstantUnits{kUnits / 2});
    EXPECT_EQ(RowOf(field, 0), (Bytes{166, 252, 252, 252, 0}));
    ComputeFrame(field, kNoCooling);
    EXPECT_EQ(RowOf(field, 0), (Bytes{170, 255, 255, 255, 0}));
}

TEST(HeatField, OneDrawPerCellInColumnOrder) {
    // Row 1 of a 6 x 2 field: column x gets the x-th draw, so the row shows the draws' order.
    // The units nearest j / 7 take j off the full heat of 255.
    const std::vector<std::uint32_t> draws = {0, 2396745, 4793490, 7190235, 9586981,  // row 1
                                              0, 0,       0,       0,       0};       // row 0
    HeatField field(6, 2);
    ScriptedUnits source(draws);
    field.ComputeRow(1, source);
    EXPECT_EQ(source.Drawn(), 5u);
    EXPECT_EQ(RowOf(field, 1), (Bytes{170, 254, 253, 252, 251, 0}));
    field.ComputeRow(0, source);
    EXPECT_EQ(source.Drawn(), 10u);
}

// Any row may be computed at any time, each from the row below as it stands: row 0 computed
// first builds on a cold row 1 and stays black; computed again after rows 2 and 1, it builds on
// them as they were just computed. A row computed twice from an unchanged row below is the same.
TEST(HeatField, EachRowIsComputedFromTheRowBelowAsItStands) {
    HeatField field(4, 3);
    field.ComputeRow(0, kNoCooling);
    EXPECT_EQ(RowOf(field, 0), Bytes(4, 0));
    field.ComputeRow(2, kNoCooling);
    field.ComputeRow(2, kNoCooling);
    EXPECT_EQ(RowOf(field, 2), (Bytes{170, 255, 255, 0}));
    field.ComputeRow(1, kNoCooling);
    field.ComputeRow(0, kNoCooling);
    EXPECT_EQ(RowOf(field, 0), (Bytes{123, 180, 132, 0}));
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

// Whole frames of the field against the reference, for the draws of the program's generator
// (which the reference takes one at a time, through its call operator) and for scripted units
// where the awkward ones (the exact half 2^23, its neighbours and both ends) come up far more
// often than the generator would give them.
enum class Draws { kProgramsGenerator, kAwkwardUnits };

// Half the draws awkward units, the rest any unit; each kept for the reference to replay.
class AwkwardUnits {
public:
    explicit AwkwardUnits(std::uint32_t seed) : engine_(seed) {}

    void FillUnits(std::span<std::uint32_t> out) {
        static constexpr std::uint32_t kAwkward[] = {
            0, 1, kUnits / 2 - 1, kUnits / 2, kUnits / 2 + 1, kUnits - 1};
        std::uniform_int_distribution<std::uint32_t> any(0, kUnits - 1);
        std::uniform_int_distribution<std::size_t> pick(0, 2 * std::size(kAwkward) - 1);
        for (std::uint32_t& k : out) {
            const std::size_t i = pick(engine_);
            k = i < std::size(kAwkward) ? kAwkward[i] : any(engine_);
            drawn_.push_back(k);
        }
    }
    const std::vector<std::uint32_t>& Drawn() const { return drawn_; }

private:
    std::mt19937 engine_;
    std::vector<std::uint32_t> drawn_;
};

TEST(HeatField, AgreesWithTheCellRule) {
    const struct {
        const char* name;
        Draws draws;
        std::vector<int> widths;
        int height, frames;
        std::uint32_t seed;  // 0: seeded by the width
    } cases[] = {
        {"many widths, awkward units",
         Draws::kAwkwardUnits,
         {1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 64, 401},
         40,
         3,
         0},
        {"vector-loop widths, awkward units", Draws::kAwkwardUnits, {3, 16, 18, 401}, 60, 3, 0},
        {"the program's generator, whole rows at once",
         Draws::kProgramsGenerator,
         {2, 3, 16, 17, 18, 100, 401, 1920},
         120,
         2,
         77},
        {"the program's generator, three frames",
         Draws::kProgramsGenerator,
         {2, 17, 401, 1920},
         100,
         3,
         31},
    };
    for (const auto& c : cases) {
        for (const int width : c.widths) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width));
            const std::uint32_t seed = c.seed != 0 ? c.seed : static_cast<std::uint32_t>(width);
            HeatField field(static_cast<std::int16_t>(width), static_cast<std::int16_t>(c.height));
            ReferenceField reference(width, c.height);
            Random fast(seed), slow(seed);
            AwkwardUnits awkward(seed);
            for (int frame = 0; frame < c.frames; ++frame) {
                for (int y = c.height - 1; y >= 0; --y) {
                    const auto row = static_cast<std::int16_t>(y);
                    if (c.draws == Draws::kProgramsGenerator) {
                        field.ComputeRow(row, fast);
                        reference.ComputeRow(y, [&slow] { return slow(); });
                    } else {
                        field.ComputeRow(row, awkward);
                        // The reference replays the same draws, one per cell.
                        std::size_t next =
                            awkward.Drawn().size() - static_cast<std::size_t>(width - 1);
                        reference.ComputeRow(y, [&] { return UnitDraw(awkward.Drawn()[next++]); });
                    }
                    ASSERT_EQ(RowOf(field, y), reference.Row(y))
                        << "frame " << frame << ", row " << y;
                }
            }
            // Exactly one draw per computed cell: the two generators are still in step, and the
            // awkward source gave as many draws as there are cells.
            if (c.draws == Draws::kProgramsGenerator) {
                EXPECT_EQ(fast(), slow()) << "the two generators drifted apart";
            } else {
                EXPECT_EQ(awkward.Drawn().size(),
                          static_cast<std::size_t>(c.frames * c.height * (width - 1)));
            }
        }
    }
}

}  // namespace
}  // namespace zelvane
