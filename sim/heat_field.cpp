// Creation, row access and the per-row update rule of the heat field.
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
    draws_.resize(static_cast<std::size_t>(Sub<std::int16_t>(width, 1)));
    units_.resize(draws_.size());
    const std::int32_t hot_row = Mul<std::int32_t>(height, width);
    std::fill_n(cells_.begin() + hot_row, width, std::uint8_t{255});
}

std::span<const std::uint8_t> HeatField::Row(std::int16_t y) const {
    CheckIndex(y, Add<std::int16_t>(height_, 1), "row");
    const auto start = static_cast<std::size_t>(Mul<std::int32_t>(y, width_));
    return std::span<const std::uint8_t>(cells_).subspan(start, static_cast<std::size_t>(width_));
}

template <class Draw>
void HeatField::CoolRow(std::int16_t y, std::span<const Draw> draws) {
    const std::size_t count = draws.size();
    const auto row_start = static_cast<std::size_t>(Mul<std::int32_t>(y, width_));
    // The cells below column x start at row_start + width - 1 + x: the flat block wraps, so column
    // 0 sees the last (never computed, always 0) cell of its own row.
    const std::span<std::uint8_t> all(cells_);
    ApplyHeatRule(all.subspan(row_start + count, count + 2), draws, all.subspan(row_start, count));
}

template void HeatField::CoolRow(std::int16_t, std::span<const float>);
template void HeatField::CoolRow(std::int16_t, std::span<const std::uint32_t>);

}  // namespace zelvane
