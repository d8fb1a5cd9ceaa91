// What the simulation tests feed the heat rule: the draws where a careless computation goes
// wrong, floats spread over every exponent, and a scripted random source. The rule they compare
// against is the program's own definition, PlainHeatRule in sim/heat_rule.h.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace zelvane::testing {

// The values where a careless computation goes wrong: zero, the exact half, the float nearest
// 5/14 (r * 7 is just above 2.5), the largest float below 1, the smallest floats, and the
// neighbours of each.
inline std::vector<float> AdversarialDraws() {
    const float base[] = {0.0f,
                          0.5f,
                          5.0f / 14.0f,
                          std::nextafter(1.0f, 0.0f),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          0x1p-7f,
                          0x1p-24f,
                          1.0f / 14.0f,
                          3.0f / 14.0f,
                          1.0f / 42.0f,
                          5.0f / 42.0f};
    std::vector<float> draws;
    for (float r : base) {
        draws.push_back(r);
        if (r > 0.0f) {
            draws.push_back(std::nextafter(r, 0.0f));
        }
        if (std::nextafter(r, 1.0f) < 1.0f) {
            draws.push_back(std::nextafter(r, 1.0f));
        }
    }
    return draws;
}

// Any float in [0, 1), every exponent and mantissa equally likely to come up, not only the
// multiples of 2^-24 that the program's own generator yields.
inline float AnyUnitFloat(std::mt19937& engine) {
    std::uniform_int_distribution<int> exponent(1, 31);
    std::uniform_int_distribution<std::uint32_t> mantissa(1u << 23, (1u << 24) - 1);
    return std::ldexp(static_cast<float>(mantissa(engine)), -23 - exponent(engine));
}

// A random source that hands out a fixed sequence and counts what it gave.
class ScriptedSource {
public:
    explicit ScriptedSource(std::vector<float> values) : values_(std::move(values)) {}

    float operator()() {
        if (next_ >= values_.size()) {
            ADD_FAILURE() << "drew more than the " << values_.size() << " scripted values";
            return 0.0f;
        }
        return values_[next_++];
    }
    std::size_t Drawn() const { return next_; }

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

}  // namespace zelvane::testing
