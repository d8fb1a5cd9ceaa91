// The per-cell update rule of the heat field: once plainly, for one cell, as its definition (the
// three cells a cell averages and what it makes of them), and once fast, for a whole row at once,
// proven (in heat_rule.cpp) to give the same bytes.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace zelvane {

// The three cells that the cell at `index` averages, as indices into the field's one flat,
// row-major block of `width`-cell rows: the cells below-left, below and below-right of it. The
// block is flat, so for column 0 the cell "below-left" is the last cell of its own row (never
// computed, always 0), and the last column is never computed at all.
constexpr std::array<std::int32_t, 3> AveragedCells(std::int32_t index, std::int32_t width) {
    return {index + width - 1, index + width, index + width + 1};
}

// The rule itself, for one cell whose three averaged cells sum to s (0 to 765), with the random
// draw r in [0, 1): max(0, s / 3 - 7 r), computed in double precision (r * 7 is exact there, not
// rounded to float) and rounded to the nearest integer, halves to even (the default rounding
// mode, which the program never changes).
inline std::uint8_t PlainHeatRule(int s, float r) {
    const double v = std::nearbyint(static_cast<double>(s) / 3.0 - static_cast<double>(r) * 7.0);
    return v < 0.0 ? std::uint8_t{0} : static_cast<std::uint8_t>(v);
}

// For every x: cells[x] = PlainHeatRule(s, units[x] / 2^24), where s = below[x] + below[x + 1] +
// below[x + 2] and units[x] < 2^24 (the random source's own values), computed with small
// integers only. Needs below.size() == cells.size() + 2 == units.size() + 2; `below` must not
// overlap `cells`.
void ApplyHeatRule(std::span<const std::uint8_t> below, std::span<const std::uint32_t> units,
                   std::span<std::uint8_t> cells);

}  // namespace zelvane
