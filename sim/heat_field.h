// The fire's whole state: a byte of heat per cell, plus a hidden bottom row (the hot row) held at
// 255. Each visible row is recomputed from the row below it as the average of three cells minus a
// random cooling of up to 7, floored at 0; a frame recomputes the rows from the bottom up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sim/checked.h"

namespace zelvane {

class HeatField {
public:
    // Every visible cell 0, the hot row 255. Sizes must be at least 1, and height at most 32766
    // so that the hot row's number still fits 16 bits.
    HeatField(std::int16_t width, std::int16_t height);

    std::int16_t Width() const { return width_; }
    std::int16_t Height() const { return height_; }

    // Recomputes row y (0 <= y < Height()) in place from row y + 1. `random()` yields floats in
    // [0, 1); it is called once per computed cell, for columns 0 to Width() - 2 in order, before
    // any cell is read. The last column is never computed and stays 0. A source may instead
    // offer Fill (a row of draws at once) or FillUnits (the same as whole units of 2^-24).
    template <class RandomSource>
    void ComputeRow(std::int16_t y, RandomSource&& random) {
        CheckIndex(y, height_, "row");
        if constexpr (requires { random.FillUnits(std::span<std::uint32_t>(units_)); }) {
            random.FillUnits(units_);  // the rule then needs no floating point at all
            CoolRow(y, std::span<const std::uint32_t>(units_));
        } else {
            if constexpr (requires { random.Fill(std::span<float>(draws_)); }) {
                random.Fill(draws_);  // a source that draws a whole row at once, in the same order
            } else {
                for (float& r : draws_) {
                    r = random();
                }
            }
            CoolRow(y, std::span<const float>(draws_));
        }
    }

    // The Width() cells of row y, 0 <= y <= Height(); row Height() is the hot row.
    std::span<const std::uint8_t> Row(std::int16_t y) const;

private:
    // Applies the update rule to row y with the row's random values, as floats or as units.
    template <class Draw>
    void CoolRow(std::int16_t y, std::span<const Draw> draws);

    std::int16_t width_;
    std::int16_t height_;
    std::vector<std::uint8_t> cells_;   // row-major, (height + 1) rows of width cells
    std::vector<float> draws_;          // one random value per computed cell of a row
    std::vector<std::uint32_t> units_;  // the same for a source that gives units of 2^-24
};

}  // namespace zelvane
