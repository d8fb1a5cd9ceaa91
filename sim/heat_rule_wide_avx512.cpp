// The heat rule 64 cells at a time with AVX-512 (F, BW and VL: every x86-64-v4 processor), chosen
// once by the processor. The rule of ApplyHeatRule's loop, floor(max(0, 2s + 2 - d) / 6) with
// d = floor(21k / 2^23), in a form with fewer steps and the same value:
//     floor((2s + 2 - d) / 6) = floor((s + 1 - c) / 3),
//     c = ceil(d / 2) = floor((21k + 2^23) / 2^24),
// since for odd d = 2c - 1 the numerator's extra half never crosses a multiple of 3. And with
// h = floor(21k / 2^16) (21k < 2^29, so h < 2^13 fits a 16-bit lane), c = floor((h + 128) / 256).
// The 32-bit products give h as their high halves, which one two-register word permute gathers
// into 32 lanes of 16 bits; from there on every step is on 32 cells at once:
//     n = max(0, s - c), an unsigned saturating subtraction, and
//     floor((n + 1) / 3) = (10923 n + 2^14) >> 15, a rounding multiply (exact for n < 2^14),
// which is max(0, floor((s + 1 - c) / 3)): for s < c both are 0. Only integers, so the bytes are
// the loop's on every processor. The row's last, part group takes masked loads and stores.
// GCC 12 takes the intrinsics' deliberately undefined pass-through operand for an uninitialized
// variable once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include "sim/heat_rule_wide.h"

namespace zelvane {
namespace {

#define ZELVANE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

constexpr std::size_t kGroup = 64;
constexpr std::uint32_t kHalfUnit = 0x800000u;

// Word 2i + 1 of the first register for i < 16, then of the second: the high halves of 16 + 16
// products, in order.
ZELVANE_AVX512 __m512i HighHalvesOrder() {
    alignas(64) std::uint16_t order[32];
    for (int i = 0; i < 32; ++i) {
        order[i] = static_cast<std::uint16_t>(2 * i + 1);
    }
    return _mm512_load_si512(order);
}

// What every group needs: the order of HighHalvesOrder, and 21 in every lane.
struct Constants {
    __m512i high_halves;
    __m512i twenty_one;
};

// The loads of a group, whole (kPart false) or of the row's last, part group: then only the
// lanes of cells are read (nothing past the row's end), and the others read as 0, no half.
template <bool kPart>
ZELVANE_AVX512 __m512i SixteenUnits(const std::uint32_t* first, __mmask16 lanes) {
    if constexpr (kPart) {
        return _mm512_maskz_loadu_epi32(lanes, first);
    } else {
        return _mm512_loadu_si512(first);
    }
}

// 32 cells from `first` on, widened to 16-bit lanes.
template <bool kPart>
ZELVANE_AVX512 __m512i Widened(const std::uint8_t* first, __mmask32 lanes) {
    if constexpr (kPart) {
        return _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(lanes, first));
    } else {
        return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)));
    }
}

// The 32 cells whose averaged cells start at `below`, as 16-bit lanes; `seen` gains the exact
// halves among their units.
template <bool kPart>
ZELVANE_AVX512 __m512i ThirtyTwoCells(const std::uint8_t* below, const std::uint32_t* units,
                                      __mmask32 lanes, const Constants& constants,
                                      __mmask16& seen) {
    const __m512i first = SixteenUnits<kPart>(units, static_cast<__mmask16>(lanes));
    const __m512i second = SixteenUnits<kPart>(units + 16, static_cast<__mmask16>(lanes >> 16));
    const __m512i half = _mm512_set1_epi32(static_cast<int>(kHalfUnit));
    seen = static_cast<__mmask16>(seen | _mm512_cmpeq_epi32_mask(first, half) |
                                  _mm512_cmpeq_epi32_mask(second, half));
    const __m512i h = _mm512_permutex2var_epi16(_mm512_mullo_epi32(first, constants.twenty_one),
                                                constants.high_halves,
                                                _mm512_mullo_epi32(second, constants.twenty_one));
    const __m512i c = _mm512_srli_epi16(_mm512_add_epi16(h, _mm512_set1_epi16(128)), 8);
    const __m512i s = _mm512_add_epi16(
        _mm512_add_epi16(Widened<kPart>(below, lanes), Widened<kPart>(below + 1, lanes)),
        Widened<kPart>(below + 2, lanes));
    return _mm512_mulhrs_epi16(_mm512_subs_epu16(s, c), _mm512_set1_epi16(10923));
}

// The 64 cells from `cells` on, or those of `lanes` in the row's last, part group.
template <bool kPart>
ZELVANE_AVX512 void Group(const std::uint8_t* below, const std::uint32_t* units,
                          std::uint8_t* cells, __mmask64 lanes, const Constants& constants,
                          __mmask16& seen) {
    const __m512i low =
        ThirtyTwoCells<kPart>(below, units, static_cast<__mmask32>(lanes), constants, seen);
    const __m512i high = ThirtyTwoCells<kPart>(
        below + 32, units + 32, static_cast<__mmask32>(lanes >> 32), constants, seen);
    // Packing works within 128-bit lanes, the first register's eight cells of each lane before
    // the second's: the eight-byte pieces put back in order.
    const __m512i pieces = _mm512_set_epi64(7, 5, 3, 1, 6, 4, 2, 0);
    const __m512i bytes = _mm512_permutexvar_epi64(pieces, _mm512_packus_epi16(low, high));
    if constexpr (kPart) {
        _mm512_mask_storeu_epi8(cells, lanes, bytes);
    } else {
        _mm512_storeu_si512(cells, bytes);
    }
}

// Whether exact halves were among the units.
ZELVANE_AVX512 bool ApplyGroups(const std::uint8_t* below, const std::uint32_t* units,
                                std::uint8_t* cells, std::size_t count) {
    Constants constants{HighHalvesOrder(), _mm512_set1_epi32(21)};
    // Hidden from the optimiser: GCC makes a multiply by a known 21 two shifts and two
    // additions, which take three times the vector units' time of the one multiply.
    __asm__("" : "+v"(constants.twenty_one));
    __mmask16 seen = 0;
    std::size_t x = 0;
    for (; x + kGroup <= count; x += kGroup) {
        Group<false>(below + x, units + x, cells + x, ~__mmask64{0}, constants, seen);
    }
    if (x < count) {
        const __mmask64 lanes = (__mmask64{1} << (count - x)) - 1;
        Group<true>(below + x, units + x, cells + x, lanes, constants, seen);
    }
    return seen != 0;
}

bool ProcessorHasAvx512bw() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
}

}  // namespace

WideHeatRuleRow ApplyHeatRuleWide(const std::uint8_t* below, const std::uint32_t* units,
                                  std::uint8_t* cells, std::size_t count) {
    static const bool wide = ProcessorHasAvx512bw();
    if (!wide) {
        return {0, false};
    }
    return {count, ApplyGroups(below, units, cells, count)};
}

}  // namespace zelvane
