// The rolling heat field: whole frames against HeatField's from the same draws, at the sizes
// where its slots meet (widths about a vector, heights of one to three rows, both parities),
// and the order it holds its callers to.
#include "sim/rolling_heat_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/runtime_error.h"
#include "sim/heat_field.h"
#include "sim/random.h"
#include "tests/sim/draw_sources.h"

namespace zelvane {
namespace {

using testing::ConstantUnits;
using testing::kUnits;
using testing::ScriptedUnits;
using Bytes = std::vector<std::uint8_t>;

template <class Field>
Bytes RowOf(const Field& field, int y) {
    const auto row = field.Row(static_cast<std::int16_t>(y));
    return Bytes(row.begin(), row.end());
}

TEST(RollingHeatField, EveryRowIsTheHeatFieldsFromTheSameDraws) {
    const std::vector<int> widths = {1, 2, 3, 16, 17, 63, 64, 65, 401, 3840};
    const std::vector<int> heights = {1, 2, 3, 4, 41};
    for (const int width : widths) {
        for (const int height : heights) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            const auto w = static_cast<std::int16_t>(width);
            const auto h = static_cast<std::int16_t>(height);
            HeatField whole(w, h);
            RollingHeatField rolling(w, h);
            EXPECT_EQ(rolling.Width(), w);
            EXPECT_EQ(rolling.Height(), h);
            Random for_whole(static_cast<std::uint64_t>(width * 100 + height));
            Random for_rolling(static_cast<std::uint64_t>(width * 100 + height));
            for (int frame = 0; frame < 3; ++frame) {
                for (int y = height - 1; y >= 0; --y) {
                    const auto row = static_cast<std::int16_t>(y);
                    whole.ComputeRow(row, for_whole);
                    rolling.ComputeRow(row, for_rolling);
                    ASSERT_EQ(RowOf(rolling, y), RowOf(whole, y))
                        << "frame " << frame << ", row " << y;
                }
            }
            EXPECT_EQ(for_rolling(), for_whole()) << "the two took different numbers of draws";
        }
    }
}

// The exact half r = 1/2 rounds to even through the rolling field too, on a row of each slot.
TEST(RollingHeatField, HalvesRoundToEvenInEitherSlot) {
    RollingHeatField field(5, 2);
    const ConstantUnits half{kUnits / 2};
    field.ComputeRow(1, half);
    EXPECT_EQ(RowOf(field, 1), (Bytes{166, 252, 252, 252, 0}));  // 166.5 and 251.5, to even
    field.ComputeRow(0, half);
    EXPECT_EQ(RowOf(field, 0), (Bytes{136, 220, 248, 164, 0}));
}

TEST(RollingHeatField, SizesOutsideTheirRangeRaiseAsTheHeatFieldsDo) {
    const struct {
        int width, height;
        const char* message;
    } cases[] = {
        {3, 32767, "Arithmetic overflow: 32767 + 1 does not fit in 16 bits"},
        {0, 5, "Size below 1: width is 0"},
        {5, -32768, "Size below 1: height is -32768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        try {
            RollingHeatField field(static_cast<std::int16_t>(c.width),
                                   static_cast<std::int16_t>(c.height));
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// A row may be made only as a frame makes it: the bottom row, or the row above the one made
// last; anything else raises before a draw is taken, and only the row made last can be read.
TEST(RollingHeatField, RowsOutOfAFramesOrderRaiseAndDrawNothing) {
    RollingHeatField field(4, 5);
    ScriptedUnits none({});
    EXPECT_THROW(field.Row(4), RuntimeError);  // nothing made yet
    EXPECT_THROW(field.Row(5), RuntimeError);
    EXPECT_THROW(field.ComputeRow(3, none), RuntimeError);
    EXPECT_THROW(field.ComputeRow(5, none), RuntimeError);
    EXPECT_THROW(field.ComputeRow(-1, none), RuntimeError);

    const ConstantUnits cold{0};
    field.ComputeRow(4, cold);
    field.ComputeRow(3, cold);
    EXPECT_EQ(RowOf(field, 3), (Bytes{142, 227, 170, 0}));
    EXPECT_THROW(field.Row(4), RuntimeError);               // made, but no longer kept
    EXPECT_THROW(field.ComputeRow(3, none), RuntimeError);  // made again
    EXPECT_THROW(field.ComputeRow(1, none), RuntimeError);  // a row skipped
    EXPECT_EQ(none.Drawn(), 0u);
    try {
        field.ComputeRow(1, none);
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Row 1 cannot be made after row 3: a frame goes from the bottom row up");
    }
    EXPECT_EQ(RowOf(field, 3), (Bytes{142, 227, 170, 0}));  // the failed calls changed nothing

    // A frame may start over from the bottom row at any time, as it would from the first.
    field.ComputeRow(4, cold);
    EXPECT_EQ(RowOf(field, 4), (Bytes{170, 255, 255, 0}));
}

}  // namespace
}  // namespace zelvane
