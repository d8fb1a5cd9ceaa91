// The heat rule for whole rows, as straight loops that the compiler turns into vector code, each
// giving exactly the bytes of PlainHeatRule (heat_rule.h), the rule's definition.
//
// Why the float-draw loop gives what PlainHeatRule's s / 3.0 - double(r) * 7.0 gives once
// rounded half to even: let u = s/3 - 7r, exactly. A float r >= 2^-7 is a multiple of 2^-30, so
// u - (k + 1/2) = (2s - 6k - 3 - 42r) / 6 is either 0 or at least 1 / (6 * 2^30) ~ 1.5e-10 away
// from 0; for r < 2^-7, 7r is below 0.055 while s/3 lies at least 1/6 from every half integer.
// Both the double expression and the one below stay within 1e-13 of u, so they round to the same
// integer. Exact halves occur only for r = 0.5 and s a multiple of 3; there s * (1/3.0) is
// exactly s/3 (the tests go through every such s), so both compute the same half.
#include "sim/heat_rule.h"

#include <cfloat>
#include <cstddef>
#include <cstring>

namespace zelvane {

// Extended precision (the x87 unit) would round v + 1.5 * 2^52 differently; on 32-bit x86 build
// with -msse2 -mfpmath=sse.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double precision");

namespace {
constexpr double kThird = 1.0 / 3.0;
// v + 1.5 * 2^52 keeps no bits below the units place, so the default round-to-nearest mode
// rounds v to an integer there, halves to even.
constexpr double kRoundingMagic = 0x1.8p52;
// r = 1/2 in units of 2^-24.
constexpr std::uint32_t kHalfUnit = 0x800000u;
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
        const double biased = v + kRoundingMagic;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &biased, sizeof bits);
        const auto rounded = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        out[x] = static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded);
    }
}

// The same rule for r = k / 2^24, in integers. With u = s/3 - 7r,
//     u + 1/2 = (2^25 s - 42k + 3 * 2^24) / (6 * 2^24),
// and flooring by 2^24 and then by 6 floors by their product, so
//     floor(u + 1/2) = floor((2s + 3 - ceil(21k / 2^23)) / 6) = floor((2s + 2 - d) / 6)
// with d = floor(21k / 2^23) in 0..41: the ceiling is d + 1 unless 2^23 divides 21k, that is
// unless k is 0 or 2^23, and for k = 0 the two forms agree since 2s + 3 is odd. That is u
// rounded half up; half to even differs only where u is a half, which needs 42k to be a
// multiple of 2^24: k = 0 (odd numerator: never) or k = 2^23, r = 1/2. Those rare cells go
// through the plain rule. Only d needs 32-bit lanes; the rest fits 16-bit ones, eight cells to
// a vector, free of the conversions that are most of the double loop's work.
void ApplyHeatRule(std::span<const std::uint8_t> below, std::span<const std::uint32_t> units,
                   std::span<std::uint8_t> cells) {
    const std::uint8_t* in = below.data();
    const std::uint32_t* k = units.data();
    std::uint8_t* out = cells.data();
    const std::size_t count = cells.size();
    std::uint32_t halves = 0;
    for (std::size_t x = 0; x < count; ++x) {
        const auto d = static_cast<std::uint16_t>((k[x] * 21u) >> 23);  // 21k < 2^29
        const auto m = static_cast<std::int16_t>(2 * (in[x] + in[x + 1] + in[x + 2]) + 2 - d);
        // max(0, floor(m / 6)) = floor(max(0, m) / 6), and (n * 10923) >> 16 = floor(n / 6) for
        // 0 <= n < 32768 (here n < 1535): no division.
        const auto n = static_cast<std::uint16_t>(m < 0 ? 0 : m);
        out[x] = static_cast<std::uint8_t>((n * 10923u) >> 16);
        halves |= k[x] == kHalfUnit ? ~0u : 0u;  // or-ed, not tested: no branch in the loop
    }
    if (halves != 0) {
        for (std::size_t x = 0; x < count; ++x) {
            if (k[x] == kHalfUnit) {
                out[x] = PlainHeatRule(in[x] + in[x + 1] + in[x + 2], 0.5f);
            }
        }
    }
}

}  // namespace zelvane
