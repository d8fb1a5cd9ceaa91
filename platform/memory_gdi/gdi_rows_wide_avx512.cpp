// The row conversion 64 pixels at a time with AVX-512 VBMI, chosen once by the processor, and the
// repetition of pixels into the blocks of an enlargement, 16 at a time. The
// colour table is split into four tables of bytes (blue, green, red, reserved), 256 bytes each,
// held in sixteen registers; two two-register byte permutes and a blend on the index's top bit
// look up one byte of 64 pixels, and two rounds of unpacking interleave the four bytes into
// pixels. Only loads, permutes and stores: the pixels are the table's, bit for bit.
// GCC 12 takes the intrinsics' deliberately undefined pass-through operand for an uninitialized
// variable once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include "platform/memory_gdi/gdi_rows_wide.h"

#include <cstdint>

#include "platform/memory_gdi/fixed_scale.h"

namespace zelvane::memory_gdi {
namespace {

#define ZELVANE_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

constexpr std::int64_t kGroup = 64;

// One byte of each colour, byte `part` (0 = the lowest), as four registers of 64 entries.
struct BytePlane {
    __m512i quarter[4];
};

// Byte `part` of 16 colours from `first` on.
ZELVANE_VBMI __m128i PlaneSixteenth(const std::uint32_t* first, unsigned part) {
    return _mm512_cvtepi32_epi8(_mm512_srli_epi32(_mm512_loadu_si512(first), 8 * part));
}

// Byte `part` of the 64 colours from `first` on, in one register.
ZELVANE_VBMI __m512i PlaneQuarter(const std::uint32_t* first, unsigned part) {
    __m512i quarter = _mm512_castsi128_si512(PlaneSixteenth(first, part));
    quarter = _mm512_inserti32x4(quarter, PlaneSixteenth(first + 16, part), 1);
    quarter = _mm512_inserti32x4(quarter, PlaneSixteenth(first + 32, part), 2);
    return _mm512_inserti32x4(quarter, PlaneSixteenth(first + 48, part), 3);
}

// Byte `plane` of the colours of 64 indices: entries 0-127 and 128-255 looked up apart, the
// index's top bit choosing between them.
ZELVANE_VBMI __m512i LookUp(const BytePlane& plane, __m512i indices, __mmask64 upper) {
    const __m512i low = _mm512_permutex2var_epi8(plane.quarter[0], indices, plane.quarter[1]);
    const __m512i high = _mm512_permutex2var_epi8(plane.quarter[2], indices, plane.quarter[3]);
    return _mm512_mask_blend_epi8(upper, low, high);
}

// Sixteen pixels to `out`: past the cache (where `out` is at a line boundary) or through it.
template <bool kStreamed>
ZELVANE_VBMI void Store(std::uint32_t* out, __m512i pixels) {
    if constexpr (kStreamed) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out), pixels);
    } else {
        _mm512_storeu_si512(out, pixels);
    }
}

// Unpacking works within each 128-bit lane: bytes 4m to 4m + 3 of every lane k of the four
// planes make the four pixels of lane k of the m-th result (m = 0 to 3, low and high pairs, then
// their low and high halves). For the m-th result to hold pixels 16m to 16m + 15 in order, the
// index at byte 16k + 4m + j must be that of pixel 16m + 4k + j: the 64 indices reordered once by
// one byte permute, where the results would otherwise need a 4 x 4 transpose of their lanes.
ZELVANE_VBMI __m512i UnpackingOrder() {
    alignas(64) std::uint8_t order[kGroup];
    for (int position = 0; position < kGroup; ++position) {
        const int lane = position / 16;
        const int result = position % 16 / 4;
        order[position] = static_cast<std::uint8_t>(16 * result + 4 * lane + position % 4);
    }
    return _mm512_load_si512(order);
}

template <bool kStreamed>
ZELVANE_VBMI std::int64_t ConvertWithPermutes(std::uint32_t* __restrict destination,
                                              const std::uint8_t* __restrict source,
                                              std::int64_t count,
                                              const std::uint32_t* __restrict colours) {
    BytePlane planes[4];
    for (unsigned part = 0; part < 4; ++part) {
        for (int q = 0; q < 4; ++q) {
            planes[part].quarter[q] = PlaneQuarter(colours + 64 * q, part);
        }
    }
    const __m512i order = UnpackingOrder();
    std::int64_t x = 0;
    for (; x + kGroup <= count; x += kGroup) {
        const __m512i indices = _mm512_permutexvar_epi8(order, _mm512_loadu_si512(source + x));
        const __mmask64 upper = _mm512_movepi8_mask(indices);
        const __m512i blue = LookUp(planes[0], indices, upper);
        const __m512i green = LookUp(planes[1], indices, upper);
        const __m512i red = LookUp(planes[2], indices, upper);
        const __m512i reserved = LookUp(planes[3], indices, upper);
        const __m512i low_pairs = _mm512_unpacklo_epi8(blue, green);
        const __m512i high_pairs = _mm512_unpackhi_epi8(blue, green);
        const __m512i low_tops = _mm512_unpacklo_epi8(red, reserved);
        const __m512i high_tops = _mm512_unpackhi_epi8(red, reserved);
        std::uint32_t* out = destination + x;
        Store<kStreamed>(out, _mm512_unpacklo_epi16(low_pairs, low_tops));
        Store<kStreamed>(out + 16, _mm512_unpackhi_epi16(low_pairs, low_tops));
        Store<kStreamed>(out + 32, _mm512_unpacklo_epi16(high_pairs, high_tops));
        Store<kStreamed>(out + 48, _mm512_unpackhi_epi16(high_pairs, high_tops));
    }
    return x;
}

// The pixels before the first 64-byte boundary of the destination, which a streamed store needs.
std::int64_t ToLineBoundary(const std::uint32_t* destination, std::int64_t count) {
    const auto misalignment = reinterpret_cast<std::uintptr_t>(destination) % 64;
    const auto pixels = static_cast<std::int64_t>((64 - misalignment) % 64 / 4);
    return pixels < count ? pixels : count;
}

bool ProcessorHasPermutes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

// 16 source pixels make kScale vectors of 16 destination pixels: pixel j of vector v is source
// pixel (16 v + j) / kScale, one permute each from a table of kScale orders.
template <std::int64_t kScale>
ZELVANE_VBMI std::int64_t RepeatGroups(std::uint32_t* __restrict destination,
                                       const std::uint32_t* __restrict pixels, std::int64_t count) {
    __m512i orders[kScale];
    for (std::int64_t v = 0; v < kScale; ++v) {
        alignas(64) std::int32_t order[16];
        for (std::int64_t j = 0; j < 16; ++j) {
            order[j] = static_cast<std::int32_t>((16 * v + j) / kScale);
        }
        orders[v] = _mm512_load_si512(order);
    }
    std::int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i group = _mm512_loadu_si512(pixels + i);
        std::uint32_t* out = destination + i * kScale;
        for (std::int64_t v = 0; v < kScale; ++v) {
            _mm512_storeu_si512(out + 16 * v, _mm512_permutexvar_epi32(orders[v], group));
        }
    }
    return i;
}

ZELVANE_VBMI std::int64_t StreamGroups(std::uint32_t* __restrict destination,
                                       const std::uint32_t* __restrict pixels, std::int64_t count) {
    std::int64_t x = 0;
    for (; x + 16 <= count; x += 16) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(destination + x),
                            _mm512_loadu_si512(pixels + x));
    }
    return x;
}

}  // namespace

void FinishStreamedRows() {
    _mm_sfence();
}

std::int64_t StreamRowWide(std::uint32_t* __restrict destination,
                           const std::uint32_t* __restrict pixels, std::int64_t count) {
    static const bool wide = ProcessorHasPermutes();
    if (!wide) {
        return 0;
    }
    const std::int64_t head = ToLineBoundary(destination, count);
    for (std::int64_t x = 0; x < head; ++x) {
        destination[x] = pixels[x];
    }
    return head + StreamGroups(destination + head, pixels + head, count - head);
}

std::int64_t RepeatPixelsWide(std::uint32_t* __restrict destination,
                              const std::uint32_t* __restrict pixels, std::int64_t count,
                              std::int64_t scale) {
    static const bool wide = ProcessorHasPermutes();
    if (!wide) {
        return 0;
    }
    return WithFixedScale(
        scale, [&](auto fixed) { return RepeatGroups<fixed()>(destination, pixels, count); },
        [] { return std::int64_t{0}; });
}

std::int64_t ConvertRowWide(std::uint32_t* __restrict destination,
                            const std::uint8_t* __restrict source, std::int64_t count,
                            const std::uint32_t* __restrict colours, bool streamed) {
    static const bool wide = ProcessorHasPermutes();
    // Below two groups the sixteen table registers cost more than the lookups they save.
    if (!wide || count < 2 * kGroup) {
        return 0;
    }
    if (!streamed) {
        return ConvertWithPermutes<false>(destination, source, count, colours);
    }
    const std::int64_t head = ToLineBoundary(destination, count);
    for (std::int64_t x = 0; x < head; ++x) {
        destination[x] = colours[source[x]];
    }
    return head +
           ConvertWithPermutes<true>(destination + head, source + head, count - head, colours);
}

}  // namespace zelvane::memory_gdi
