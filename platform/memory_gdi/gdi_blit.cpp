// BitBlt with SRCCOPY into 32-bit pixels, from 8-bit pixels through the source's colour table or
// from 32-bit pixels unchanged, clipped to both surfaces. A blit into a surface context then
// tells the surface's owner, which puts the frame on screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/memory_gdi/gdi_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The layer's own state and helpers; the calls defined here are the global Win32 ones.
using namespace zelvane::memory_gdi;

namespace {

// The part of a blit that lies inside both surfaces, in 64 bits so that no clipping sum wraps.
struct Span {
    std::int64_t destination = 0;
    std::int64_t source = 0;
    std::int64_t length = 0;
};

Span Clip(std::int64_t destination, std::int64_t source, std::int64_t length,
          std::int64_t destination_extent, std::int64_t source_extent) {
    const std::int64_t skip = std::max({std::int64_t{0}, -destination, -source});
    destination += skip;
    source += skip;
    length = std::min({length - skip, destination_extent - destination, source_extent - source});
    return Span{destination, source, std::max<std::int64_t>(length, 0)};
}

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

// NOT A PLAIN LOOP: a lookup per pixel is bound by its two loads (index, colour). Reading
// sixteen indices in two words and storing whole vectors of four pixels takes the index loads
// off that path: a 401 x 112 frame drops from about 3.5 to about 3 times the time of a memcpy
// of its pixels (bench/present_bench.cpp). Words are taken apart least significant byte first,
// which is right for x86, the only place the fast path is built.
void ConvertRow(std::uint32_t* __restrict destination, const std::uint8_t* __restrict source,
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

}  // namespace

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    if (rop != SRCCOPY) {
        Misuse("BitBlt", "only SRCCOPY is supported");
    }
    if (hdc == hdcSrc) {
        Misuse("BitBlt", "source and destination are one device context");
    }
    const Raster& target = RasterOf("BitBlt", hdc);
    const Raster& source = RasterOf("BitBlt", hdcSrc);
    if (target.bits_per_pixel != 32) {
        Misuse("BitBlt", "only 32-bit destinations are supported");
    }
    if (source.bits_per_pixel != 8 && source.bits_per_pixel != 32) {
        Misuse("BitBlt", "only 8-bit and 32-bit sources are supported");
    }
    const Span columns = Clip(x, x1, cx, target.width, source.width);
    const Span rows = Clip(y, y1, cy, target.height, source.height);
    const DeviceContext& source_dc = ContextOf("BitBlt", hdcSrc);
    const std::array<std::uint32_t, 256>* colours = nullptr;
    if (source.bits_per_pixel == 8) {
        colours = &BitmapOf("BitBlt", source_dc.selected).colours;
    }
    for (std::int64_t row = 0; row < rows.length; ++row) {
        const auto to_row = static_cast<std::int32_t>(rows.destination + row);
        const auto from_row = static_cast<std::int32_t>(rows.source + row);
        auto* to = reinterpret_cast<std::uint32_t*>(target.Row(to_row)) + columns.destination;
        const std::byte* from = source.Row(from_row);
        if (colours != nullptr) {
            ConvertRow(to, reinterpret_cast<const std::uint8_t*>(from) + columns.source,
                       columns.length, colours->data());
        } else {
            std::memcpy(to, from + columns.source * 4,
                        static_cast<std::size_t>(columns.length) * 4);
        }
    }
    const DeviceContext& target_dc = ContextOf("BitBlt", hdc);
    if (target_dc.presented != nullptr) {
        target_dc.presented(target_dc.presented_context);
    }
    return 1;
}
