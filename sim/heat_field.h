// The fire's whole state: a byte of heat per cell, plus a hidden bottom row (the hot row) held at
// 255. Each visible row is recomputed from the row below it by the heat rule (sim/heat_rule.h:
// the average of three cells, AveragedCells, minus a random cooling of up to 7, floored at 0); a
// frame recomputes the rows from the bottom up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/checked.h"

namespace zelvane {

class HeatField {
public:
    // The tallest field: its hot row's number, height, still fits 16 bits.
    static constexpr std::int16_t kMaxHeight = 32766;

    // Every visible cell 0, the hot row 255. Sizes must be at least 1, and height at most 32766
    // so that the hot row's number still fits 16 bits.
    HeatField(std::int16_t width, std::int16_t height);

    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }

    // Recomputes row y (0 <= y < Height()) in place from row y + 1 as it stands, whatever row
    // was computed before: the order is the caller's, and a frame goes from the bottom up so that
    // each row builds on the one just computed. Any other y raises, before anything is drawn.
    // `random.FillUnits(span)` fills the span with the next draws, as whole units k < 2^24 of
    // r = k / 2^24; it is called once per row, for the draws of columns 0 to Width() - 2 in
    // order. The last column is never computed and stays 0.
    template <class RandomSource>
    void ComputeRow(std::int16_t y, RandomSource&& random) {
        CheckIndex(y, height_, "row");
        random.FillUnits(std::span<std::uint32_t>(units_));
        ApplyHeatRuleToRow(y);
    }

    // The Width() cells of row y, 0 <= y <= Height(); row Height() is the hot row.
    std::span<const std::uint8_t> Row(std::int16_t y) const;

private:
    // Applies the heat rule to row y with the row's draws in units_.
    void ApplyHeatRuleToRow(std::int16_t y);

    std::int16_t width_;
    std::int16_t height_;
    std::vector<std::uint8_t> cells_;   // row-major, (height + 1) rows of width cells
    std::vector<std::uint32_t> units_;  // one draw per computed cell of a row
};

}  // namespace zelvane
