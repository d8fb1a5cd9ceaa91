// The heat rule for a whole row, as a straight loop that the compiler turns into vector code,
// giving exactly the bytes of PlainHeatRule (heat_rule.h), the rule's definition.
#include "sim/heat_rule.h"

#include <cfloat>
#include <cstddef>

#include "sim/heat_rule_wide.h"
#include "sim/vector_dispatch.h"

namespace zelvane {

// PlainHeatRule, which this loop must match and which it calls for exact halves, is double
// arithmetic: extended precision (the x87 unit) may round s / 3 - 7r differently. On 32-bit
// x86 build with -msse2 -mfpmath=sse.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double precision");

namespace {
// r = 1/2 in units of 2^-24.
constexpr std::uint32_t kHalfUnit = 0x800000u;
}  // namespace

// The rule for r = k / 2^24, in integers. With u = s/3 - 7r,
//     u + 1/2 = (2^25 s - 42k + 3 * 2^24) / (6 * 2^24),
// and flooring by 2^24 and then by 6 floors by their product, so
//     floor(u + 1/2) = floor((2s + 3 - ceil(21k / 2^23)) / 6) = floor((2s + 2 - d) / 6)
// with d = floor(21k / 2^23) in 0..41: the ceiling is d + 1 unless 2^23 divides 21k, that is
// unless k is 0 or 2^23, and for k = 0 the two forms agree since 2s + 3 is odd. That is u
// rounded half up; half to even differs only where u is a half, which needs 42k to be a
// multiple of 2^24: k = 0 (odd numerator: never) or k = 2^23, r = 1/2. Those rare cells go
// through the plain rule. Only d needs 32-bit lanes; the rest fits 16-bit ones, eight cells to
// a vector, free of conversions between integers and floating point. Where the build dispatches,
// AVX2's 256-bit vectors take twice the cells of SSE2's per instruction; where it has a wide form
// (heat_rule_wide.h) and the processor can run it, that computes the row in place of this loop.
ZELVANE_WIDEST_VECTORS void ApplyHeatRule(std::span<const std::uint8_t> below,
                                          std::span<const std::uint32_t> units,
                                          std::span<std::uint8_t> cells) {
    const std::uint8_t* in = below.data();
    const std::uint32_t* k = units.data();
    std::uint8_t* out = cells.data();
    const std::size_t count = cells.size();
    const WideHeatRuleRow wide = ApplyHeatRuleWide(in, k, out, count);
    std::uint32_t halves = wide.halves ? ~0u : 0u;
    for (std::size_t x = wide.done; x < count; ++x) {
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
