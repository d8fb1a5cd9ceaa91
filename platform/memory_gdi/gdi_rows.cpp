// The row loops of the blits. They are what a frame's presentation costs, so each case gets the
// loop the compiler makes fastest for it: whole vectors for the plain conversion, blocks of a size
// known at compile time for the common enlargements.
#include "platform/memory_gdi/gdi_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/memory_gdi/fixed_scale.h"
#include "platform/memory_gdi/gdi_rows_wide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvane::memory_gdi {
namespace {

#if defined(__SSE2__)
// Four pixels from the four low index bytes of `indices`, in one vector.
__m128i FourPixels(const std::uint32_t* colours, std::uint64_t indices) {
    const auto pixel = [colours, indices](int n) {
        return _mm_cvtsi32_si128(static_cast<int>(colours[(indices >> (8 * n)) & 0xFF]));
    };
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(pixel(0), pixel(1)),
                              _mm_unpacklo_epi32(pixel(2), pixel(3)));
}
#endif

// Pixel i of a source row, either kind.
struct Indexed {
    const std::uint8_t* source;
    const std::uint32_t* colours;
    std::uint32_t operator()(std::int64_t i) const { return colours[source[i]]; }
    Indexed From(std::int64_t i) const { return Indexed{source + i, colours}; }
};

struct Direct {
    const std::byte* source;
    std::uint32_t operator()(std::int64_t i) const {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, source + i * 4, sizeof pixel);
        return pixel;
    }
    Direct From(std::int64_t i) const { return Direct{source + i * 4}; }
};

// `blocks` whole blocks of kScale pixels: a constant count, which the compiler unrolls into
// straight stores.
template <std::int64_t kScale, class Pixel>
void FixedBlocks(std::uint32_t* destination, std::int64_t blocks, Pixel pixel) {
    for (std::int64_t i = 0; i < blocks; ++i) {
        const std::uint32_t colour = pixel(i);
        for (std::int64_t k = 0; k < kScale; ++k) {
            destination[i * kScale + k] = colour;
        }
    }
}

template <class Pixel>
void Blocks(std::uint32_t* destination, std::int64_t blocks, std::int64_t scale, Pixel pixel) {
    WithFixedScale(
        scale, [&](auto fixed) { FixedBlocks<fixed()>(destination, blocks, pixel); },
        [&] {
            for (std::int64_t i = 0; i < blocks; ++i) {
                std::fill_n(destination + i * scale, scale, pixel(i));
            }
        });
}

// `blocks` whole blocks of an indexed row: its indices converted a chunk at a time by the row
// conversion, and each chunk's pixels repeated 16 at a time where the wide form can, the rest
// one by one. An index is looked up once, not once for every pixel of its block.
void Blocks(std::uint32_t* destination, std::int64_t blocks, std::int64_t scale, Indexed indexed) {
    constexpr std::int64_t kChunk = 256;
    std::uint32_t pixels[kChunk];
    for (std::int64_t done = 0; done < blocks; done += kChunk) {
        const std::int64_t count = std::min(kChunk, blocks - done);
        ConvertRow(pixels, indexed.source + done, count, indexed.colours);
        std::uint32_t* to = destination + done * scale;
        const std::int64_t wide = RepeatPixelsWide(to, pixels, count, scale);
        Blocks(to + wide * scale, count - wide, scale,
               Direct{reinterpret_cast<const std::byte*>(pixels + wide)});
    }
}

// The clipped first block, the whole blocks, then what the clip leaves of the last one.
template <class Pixel>
void Expand(std::uint32_t* destination, std::int64_t count, std::int64_t phase, std::int64_t scale,
            Pixel pixel) {
    std::int64_t x = 0;
    std::int64_t i = 0;
    if (phase != 0) {
        x = std::min(scale - phase, count);
        std::fill_n(destination, x, pixel(0));
        i = 1;
    }
    const std::int64_t blocks = (count - x) / scale;
    Blocks(destination + x, blocks, scale, pixel.From(i));
    x += blocks * scale;
    if (x < count) {  // never reads past the last pixel that is drawn
        std::fill_n(destination + x, count - x, pixel(i + blocks));
    }
}

}  // namespace

// NOT A PLAIN LOOP: a lookup per pixel is bound by its two loads (index, colour). Reading
// sixteen indices in two words and storing whole vectors of four pixels takes the index loads
// off that path: a 401 x 112 frame drops from about 3.5 to about 3 times the time of a memcpy
// of its pixels (bench/present_bench.cpp). Words are taken apart least significant byte first,
// which is right for x86, the only place the fast path is built.
void ConvertRowPlain(std::uint32_t* __restrict destination, const std::uint8_t* __restrict source,
                     std::int64_t count, const std::uint32_t* __restrict colours) {
    std::int64_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= count; x += 16) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, source + x, sizeof first);
        std::memcpy(&second, source + x + 8, sizeof second);
        auto* out = reinterpret_cast<__m128i*>(destination + x);
        _mm_storeu_si128(out, FourPixels(colours, first));
        _mm_storeu_si128(out + 1, FourPixels(colours, first >> 32));
        _mm_storeu_si128(out + 2, FourPixels(colours, second));
        _mm_storeu_si128(out + 3, FourPixels(colours, second >> 32));
    }
#endif
    for (; x < count; ++x) {
        destination[x] = colours[source[x]];
    }
}

void ConvertRow(std::uint32_t* __restrict destination, const std::uint8_t* __restrict source,
                std::int64_t count, const std::uint32_t* __restrict colours, bool streamed) {
    const std::int64_t wide = ConvertRowWide(destination, source, count, colours, streamed);
    ConvertRowPlain(destination + wide, source + wide, count - wide, colours);
}

void CopyRow(std::uint32_t* __restrict destination, const std::uint32_t* __restrict source,
             std::int64_t count, bool streamed) {
    const std::int64_t wide = streamed ? StreamRowWide(destination, source, count) : 0;
    std::memcpy(destination + wide, source + wide, static_cast<std::size_t>(count - wide) * 4);
}

void ExpandRow(std::uint32_t* __restrict destination, std::int64_t count,
               const std::byte* __restrict source, std::int64_t phase, std::int64_t scale,
               const std::uint32_t* __restrict colours, bool streamed) {
    if (count <= 0) {
        return;
    }
    if (scale == 1) {  // a plain copy: the whole-row loops
        if (colours != nullptr) {
            ConvertRow(destination, reinterpret_cast<const std::uint8_t*>(source), count, colours,
                       streamed);
        } else {
            std::memcpy(destination, source, static_cast<std::size_t>(count) * 4);
        }
        return;
    }
    if (colours != nullptr) {
        Expand(destination, count, phase, scale,
               Indexed{reinterpret_cast<const std::uint8_t*>(source), colours});
    } else {
        Expand(destination, count, phase, scale, Direct{source});
    }
}

}  // namespace zelvane::memory_gdi
