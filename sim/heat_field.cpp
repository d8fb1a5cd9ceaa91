// Creation, row access and the per-row update rule of the heat field.
#include "sim/heat_field.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zelvane {

HeatField::HeatField(std::int16_t width, std::int16_t height) : width_(width), height_(height) {
    CheckSize(width, "width");
    CheckSize(height, "height");
    const std::int16_t rows = Add<std::int16_t>(height, 1);
    cells_.resize(static_cast<std::size_t>(Mul<std::int32_t>(width, rows)));
    draws_.resize(static_cast<std::size_t>(width - 1));
    const std::int32_t hot_row = Mul<std::int32_t>(height, width);
    std::fill_n(cells_.begin() + hot_row, width, std::uint8_t{255});
}

std::span<const std::uint8_t> HeatField::Row(std::int16_t y) const {
    CheckIndex(y, Add<std::int16_t>(height_, 1), "row");
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    return std::span<const std::uint8_t>(cells_).subspan(start, static_cast<std::size_t>(width_));
}

void HeatField::CoolRow(std::int16_t y) {
    const std::int32_t row_start = y * width_;
    // The cells below column x are below + x .. below + x + 2: the flat block wraps, so column 0
    // sees the last (never computed, always 0) cell of its own row.
    const std::int32_t below = row_start + width_ - 1;
    for (std::int32_t x = 0; x < width_ - 1; ++x) {
        const int s = cells_[static_cast<std::size_t>(below + x)] +
                      cells_[static_cast<std::size_t>(below + x + 1)] +
                      cells_[static_cast<std::size_t>(below + x + 2)];
        const double v = s / 3.0 - static_cast<double>(draws_[static_cast<std::size_t>(x)]) * 7.0;
        const double rounded = std::nearbyint(v);  // halves to even under round-to-nearest
        cells_[static_cast<std::size_t>(row_start + x)] =
            rounded < 0.0 ? std::uint8_t{0} : static_cast<std::uint8_t>(rounded);
    }
}

}  // namespace zelvane
