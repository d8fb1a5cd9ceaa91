// The heat field of a caller that computes only whole frames, bottom row first, and takes each
// row as it is made: the saver, which writes it into its frame surface at once. A row's new
// cells depend on the row made just below it in the same frame and on nothing older, so this
// field keeps that row and the hot row, not HeatField's Height() + 1 rows: at 3840 x 2160 cells
// those are 8 MB, which the frame surface's 8 MB and the presentation's pass would push out of
// the cache every frame, while two rows stay in the nearest one. For the same draws its rows are
// HeatField's, byte for byte.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/checked.h"

namespace zelvane {

class RollingHeatField {
public:
    // The sizes HeatField takes, and the same errors for the others.
    RollingHeatField(std::int16_t width, std::int16_t height);

    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }

    // Makes row y from the row made before it: y is Height() - 1, which starts a frame from the
    // hot row, or the row above the one made last. Any other y raises, before a draw is taken.
    // The draws are taken as HeatField::ComputeRow takes them.
    template <class RandomSource>
    void ComputeRow(std::int16_t y, RandomSource&& random) {
        CheckOrder(y);
        random.FillUnits(std::span<std::uint32_t>(units_));
        ApplyHeatRuleToRow(y);
        made_ = y;
    }

    // The Width() cells of row y, the row made last; any other y raises.
    std::span<const std::uint8_t> Row(std::int16_t y) const;

private:
    // Raises unless row y may be made now.
    void CheckOrder(std::int16_t y) const;

    // Applies the heat rule to row y, in its slot, with the row's draws in units_.
    void ApplyHeatRuleToRow(std::int16_t y);

    // Where slot i's cells start: after one zero cell, slots 0 and 1 for the rows (row y in slot
    // y % 2, so that the row below is always in the other one), 2 for the hot row. The cell
    // before each slot is 0 (the zero cell, or the never computed last column of the slot
    // before), which the heat rule reads as HeatField's column 0 reads the last cell of its own
    // row.
    std::size_t SlotStart(std::int32_t slot) const;

    std::int16_t width_;
    std::int16_t height_;
    std::int16_t made_;                 // the row made last; Height() before any
    std::vector<std::uint8_t> cells_;   // the zero cell, then three slots of width cells
    std::vector<std::uint32_t> units_;  // one draw per computed cell of a row
};

}  // namespace zelvane
