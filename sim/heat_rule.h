// The per-cell update rule of the heat field, applied to a whole row at once.
#pragma once

#include <cstdint>
#include <span>

namespace zelvane {

// For every x: cells[x] = max(0, s / 3 - 7 r) rounded half to even, exactly as in double
// precision, where s = below[x] + below[x + 1] + below[x + 2] and r = draws[x].
// Needs below.size() == cells.size() + 2 == draws.size() + 2; `below` must not overlap `cells`.
void ApplyHeatRule(std::span<const std::uint8_t> below, std::span<const float> draws,
                   std::span<std::uint8_t> cells);

// The same rule, and the same bytes, for draws r = units[x] / 2^24 with units[x] < 2^24 (the
// random source's own values), computed with small integers only.
void ApplyHeatRule(std::span<const std::uint8_t> below, std::span<const std::uint32_t> units,
                   std::span<std::uint8_t> cells);

}  // namespace zelvane
