// The heat rule as one straight loop that the compiler turns into vector code.
//
// Why this gives exactly what the double expression s / 3.0 - double(r) * 7.0 gives once rounded
// half to even: let u = s/3 - 7r, exactly. A float r >= 2^-7 is a multiple of 2^-30, so
// u - (k + 1/2) = (2s - 6k - 3 - 42r) / 6 is either 0 or at least 1 / (6 * 2^30) ~ 1.5e-10 away
// from 0; for r < 2^-7, 7r is below 0.055 while s/3 lies at least 1/6 from every half integer.
// Both the double expression and the one below stay within 1e-13 of u, so they round to the same
// integer. Exact halves occur only for r = 0.5 and s a multiple of 3; there s * (1/3.0) is
// exactly s/3 (the tests go through every such s), so both compute the same half.
#include "sim/heat_rule.h"

#include <bit>
#include <cfloat>
#include <cstddef>

namespace zelvane {

// Extended precision (the x87 unit) would round v + 1.5 * 2^52 differently; on 32-bit x86 build
// with -msse2 -mfpmath=sse.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double precision");

namespace {
constexpr double kThird = 1.0 / 3.0;
// v + 1.5 * 2^52 keeps no bits below the units place, so the default round-to-nearest mode
// rounds v to an integer there, halves to even.
constexpr double kRoundingMagic = 0x1.8p52;
}  // namespace

void ApplyHeatRule(std::span<const std::uint8_t> below, std::span<const float> draws,
                   std::span<std::uint8_t> cells) {
    const std::uint8_t* in = below.data();
    const float* r = draws.data();
    std::uint8_t* out = cells.data();
    const std::size_t count = cells.size();
    for (std::size_t x = 0; x < count; ++x) {
        const int s = in[x] + in[x + 1] + in[x + 2];
        const double v = static_cast<double>(s) * kThird - static_cast<double>(r[x]) * 7.0;
        // The low 32 bits of v + 1.5 * 2^52 are v rounded, as a two's complement integer.
        const auto rounded = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v + kRoundingMagic)));
        out[x] = static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded);
    }
}

}  // namespace zelvane
