// BitBlt with SRCCOPY into 32-bit pixels, from 8-bit pixels through the source's colour table or
// from 32-bit pixels unchanged, clipped to both surfaces. A blit into a surface context then
// tells the surface's owner, which puts the frame on screen. The row loops are in gdi_rows.cpp.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/memory_gdi/gdi_rows.h"
#include "platform/memory_gdi/gdi_state.h"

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
            ConvertRowPlain(to, reinterpret_cast<const std::uint8_t*>(from) + columns.source,
                            columns.length, colours->data());
        } else {
            std::memcpy(to, from + columns.source * 4,
                        static_cast<std::size_t>(columns.length) * 4);
        }
    }
    TellOwner("BitBlt", hdc);
    return 1;
}
