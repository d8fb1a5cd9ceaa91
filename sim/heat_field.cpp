// Creation, row access and the per-row update of the heat field.
#include "sim/heat_field.h"

#include <algorithm>
#include <cstddef>

#include "sim/heat_rule.h"

namespace zelvane {

HeatField::HeatField(std::int16_t width, std::int16_t height) : width_(width), height_(height) {
    CheckSize(width, "width");
    CheckSize(height, "height");
    const std::int16_t rows = Add<std::int16_t>(height, 1);
    cells_.resize(static_cast<std::size_t>(Mul<std::int32_t>(width, rows)));
    units_.resize(static_cast<std::size_t>(Sub<std::int16_t>(width, 1)));
    const std::int32_t hot_row = Mul<std::int32_t>(height, width);
    std::fill_n(cells_.begin() + hot_row, width, std::uint8_t{255});
}

std::span<const std::uint8_t> HeatField::Row(std::int16_t y) const {
    CheckIndex(y, Add<std::int16_t>(height_, 1), "row");
    const auto start = static_cast<std::size_t>(Mul<std::int32_t>(y, width_));
    return std::span<const std::uint8_t>(cells_).subspan(start, static_cast<std::size_t>(width_));
}

void HeatField::ApplyHeatRuleToRow(std::int16_t y) {
    const std::size_t count = units_.size();
    const std::int32_t row_start = Mul<std::int32_t>(y, width_);
    // The cells that column 0 averages, then those of each next column, one cell further on.
    const auto below = static_cast<std::size_t>(AveragedCells(row_start, width_)[0]);
    const std::span<std::uint8_t> all(cells_);
    ApplyHeatRule(all.subspan(below, count + 2), std::span<const std::uint32_t>(units_),
                  all.subspan(static_cast<std::size_t>(row_start), count));
}

}  // namespace zelvane
