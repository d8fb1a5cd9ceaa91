// What the simulation tests feed the heat field: draws as the random source gives them, whole
// units k of r = k / 2^24, from a fixed script or one value throughout. The rule they compare
// against is the program's own definition, PlainHeatRule in sim/heat_rule.h.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zelvane::testing {

// The number of units in [0, 1): draws are k < kUnits.
inline constexpr std::uint32_t kUnits = 1u << 24;

// The float r = k / 2^24 that a unit stands for, as the random source's operator() gives it.
inline float UnitDraw(std::uint32_t k) {
    return static_cast<float>(k) * 0x1p-24f;
}

// A random source that hands out a fixed sequence of units and counts what it gave.
class ScriptedUnits {
public:
    explicit ScriptedUnits(std::vector<std::uint32_t> units) : units_(std::move(units)) {}

    void FillUnits(std::span<std::uint32_t> out) {
        for (std::uint32_t& k : out) {
            if (next_ >= units_.size()) {
                ADD_FAILURE() << "drew more than the " << units_.size() << " scripted units";
                k = 0;
            } else {
                k = units_[next_++];
            }
        }
    }
    std::size_t Drawn() const { return next_; }

private:
    std::vector<std::uint32_t> units_;
    std::size_t next_ = 0;
};

// A random source whose every draw is the same unit: 0 for no cooling at all.
struct ConstantUnits {
    std::uint32_t k = 0;
    void FillUnits(std::span<std::uint32_t> out) const {
        for (std::uint32_t& unit : out) {
            unit = k;
        }
    }
};

}  // namespace zelvane::testing
