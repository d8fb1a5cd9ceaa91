// The rolling heat field's two rows and hot row, and the order in which it makes its rows.
#include "sim/rolling_heat_field.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/runtime_error.h"
#include "sim/heat_rule.h"

namespace zelvane {

namespace {
// Rows are written only to slots 0 and 1, so the 255s here last from frame to frame.
constexpr std::int32_t kHotSlot = 2;
}  // namespace

RollingHeatField::RollingHeatField(std::int16_t width, std::int16_t height)
    : width_(width), height_(height), made_(height) {
    CheckSize(width, "width");
    CheckSize(height, "height");
    Add<std::int16_t>(height, 1);  // the hot row's number fits, as in HeatField
    // resize zeroes the cells; with width 4 there are 13, and the slots start at 1, 5 and 9.
    cells_.resize(static_cast<std::size_t>(Add<std::int32_t>(Mul<std::int32_t>(width, 3), 1)));
    units_.resize(static_cast<std::size_t>(Sub<std::int16_t>(width, 1)));
    std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(SlotStart(kHotSlot)), width,
                std::uint8_t{255});
}

std::span<const std::uint8_t> RollingHeatField::Row(std::int16_t y) const {
    // The second test rejects y == Height() before any row is made, when made_ still holds that
    // value.
    if (y != made_ || made_ == height_) {
        throw RuntimeError("Row " + std::to_string(y) + " is not the row made last");
    }
    return std::span<const std::uint8_t>(cells_).subspan(SlotStart(y % 2),
                                                         static_cast<std::size_t>(width_));
}

void RollingHeatField::CheckOrder(std::int16_t y) const {
    CheckIndex(y, height_, "row");
    // The bottom row is accepted at any time, so a frame may be abandoned and restarted. After row
    // 0, made_ - 1 is -1, which CheckIndex refuses, leaving only the bottom row.
    if (y != height_ - 1 && y != made_ - 1) {
        throw RuntimeError("Row " + std::to_string(y) + " cannot be made after row " +
                           std::to_string(made_) + ": a frame goes from the bottom row up");
    }
}

void RollingHeatField::ApplyHeatRuleToRow(std::int16_t y) {
    const std::size_t count = units_.size();
    const std::int32_t slot = y % 2;
    // For the bottom row the other slot holds no row of this frame, so it reads the hot row
    // instead.
    const std::int32_t below_slot = y == height_ - 1 ? kHotSlot : 1 - slot;
    const std::span<std::uint8_t> all(cells_);
    // Starting one cell early supplies column 0's below-left cell. With width 4, row 2 reads cells
    // 4 to 8 and writes 1 to 3: the uncomputed last column keeps the two spans from overlapping,
    // as ApplyHeatRule requires.
    ApplyHeatRule(all.subspan(SlotStart(below_slot) - 1, count + 2),
                  std::span<const std::uint32_t>(units_), all.subspan(SlotStart(slot), count));
}

std::size_t RollingHeatField::SlotStart(std::int32_t slot) const {
    return 1 + static_cast<std::size_t>(slot) * static_cast<std::size_t>(width_);
}

}  // namespace zelvane
