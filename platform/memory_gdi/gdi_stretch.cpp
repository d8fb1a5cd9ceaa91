// StretchBlt for the one stretch the saver makes: a whole-number enlargement, nearest neighbour
// (COLORONCOLOR), so every source pixel becomes a C x C block of its colour, clipped to the
// destination. Each source row is expanded once and the block's rows are copies of it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory_gdi/gdi_rows.h"
#include "platform/memory_gdi/gdi_rows_wide.h"
#include "platform/memory_gdi/gdi_state.h"

// The layer's own state and helpers; the calls defined here are the global Win32 ones.
using namespace zelvane::memory_gdi;

namespace {

// The destination pixels [first, end) of one axis that lie inside the target, in 64 bits so
// that no sum wraps.
struct Range {
    std::int64_t first = 0;
    std::int64_t end = 0;
};

Range ClipToTarget(std::int64_t start, std::int64_t length, std::int64_t extent) {
    const std::int64_t first = std::clamp<std::int64_t>(start, 0, extent);
    return Range{first, std::clamp<std::int64_t>(start + length, first, extent)};
}

// The factor C of wDest = C * wSrc and hDest = C * hSrc; any other shape of stretch is a misuse.
std::int64_t WholeFactor(int wDest, int hDest, int wSrc, int hSrc) {
    const bool whole = wSrc > 0 && hSrc > 0 && wDest >= wSrc && hDest >= hSrc &&
                       wDest % wSrc == 0 && hDest % hSrc == 0 && wDest / wSrc == hDest / hSrc;
    if (!whole) {
        Misuse("StretchBlt",
               "only an enlargement by one whole factor across and down is supported");
    }
    return wDest / wSrc;
}

void CheckSourceRectangle(const Raster& source, int xSrc, int ySrc, int wSrc, int hSrc) {
    const bool inside = xSrc >= 0 && ySrc >= 0 && std::int64_t{xSrc} + wSrc <= source.width &&
                        std::int64_t{ySrc} + hSrc <= source.height;
    if (!inside) {
        Misuse("StretchBlt", "the source rectangle must lie within the source");
    }
}

// Where the expanded row is made. The expansion's pixel-sized stores into the target each wait
// for their line to be read first: so once the drawn rectangle is larger than a last-level cache
// holds (a 3840 x 2160 frame is 32 MiB), each source row is expanded into a row of its own, which
// stays in the nearest cache, and every target row is a copy of it streamed past the cache
// (gdi_rows.h): whole lines written, none read first, and the cache left to the fire. At C = 5
// and 3840 x 2160, rows apart with plain copies took two thirds of the time of the expansion in
// place; streamed, the copies take 0.6 of that again, as long as a memset of the frame. A
// rectangle that stays in the cache has its block's first row written by the expansion itself, one
// copy fewer a block (at 1920 x 1080, a tenth less time). At C = 1 there is nothing to copy: each
// row is converted straight into the target, past the cache when the rectangle is larger than it
// (gdi_rows_wide.h; a third less time at 3840 x 2160).
constexpr std::int64_t kCachedBytes = std::int64_t{16} << 20;

bool LargerThanCache(std::int64_t columns, std::int64_t rows) {
    return columns * rows * 4 > kCachedBytes;
}

// The row apart, starting at a cache line: a streamed copy's loads then never straddle two lines
// (a quarter less time for the copies at 3840 x 2160).
class RowApart {
public:
    explicit RowApart(std::int64_t count)
        : storage_(count > 0 ? static_cast<std::size_t>(count) + kLinePixels - 1 : 0) {}

    std::uint32_t* Pixels() {
        if (storage_.empty()) {
            return nullptr;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        const auto offset = (kLineBytes - address % kLineBytes) % kLineBytes / 4;
        return storage_.data() + offset;
    }

private:
    static constexpr std::uintptr_t kLineBytes = 64;
    static constexpr std::size_t kLinePixels = kLineBytes / 4;
    std::vector<std::uint32_t> storage_;
};

}  // namespace

int SetStretchBltMode(HDC hdc, int mode) {
    DeviceContext& dc = ContextOf("SetStretchBltMode", hdc);
    if (mode != COLORONCOLOR && mode != BLACKONWHITE) {
        Misuse("SetStretchBltMode", "only COLORONCOLOR and the initial BLACKONWHITE are supported");
    }
    const int previous = dc.stretch_mode;
    dc.stretch_mode = mode;
    return previous;
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop) {
    if (rop != SRCCOPY) {
        Misuse("StretchBlt", "only SRCCOPY is supported");
    }
    if (hdcDest == hdcSrc) {
        Misuse("StretchBlt", "source and destination are one device context");
    }
    const Raster& target = RasterOf("StretchBlt", hdcDest);
    const Raster& source = RasterOf("StretchBlt", hdcSrc);
    if (target.bits_per_pixel != 32) {
        Misuse("StretchBlt", "only 32-bit destinations are supported");
    }
    if (source.bits_per_pixel != 8 && source.bits_per_pixel != 32) {
        Misuse("StretchBlt", "only 8-bit and 32-bit sources are supported");
    }
    if (ContextOf("StretchBlt", hdcDest).stretch_mode != COLORONCOLOR) {
        Misuse("StretchBlt", "only the COLORONCOLOR stretch mode is supported");
    }
    const std::int64_t scale = WholeFactor(wDest, hDest, wSrc, hSrc);
    CheckSourceRectangle(source, xSrc, ySrc, wSrc, hSrc);

    const std::array<std::uint32_t, 256>* colours = nullptr;
    if (source.bits_per_pixel == 8) {
        colours = &BitmapOf("StretchBlt", ContextOf("StretchBlt", hdcSrc).selected).colours;
    }
    const std::int64_t bytes_per_pixel = source.bits_per_pixel / 8;
    const DeviceContext& destination = ContextOf("StretchBlt", hdcDest);
    if (destination.received != nullptr) {
        const Stretch stretch{xDest,
                              yDest,
                              static_cast<std::int32_t>(scale),
                              wSrc,
                              hSrc,
                              source.Row(ySrc) + xSrc * bytes_per_pixel,
                              source.top_down ? source.stride : -source.stride,
                              source.bits_per_pixel,
                              colours != nullptr ? colours->data() : nullptr};
        destination.received(destination.received_context, stretch);
        return 1;
    }
    const Range columns = ClipToTarget(xDest, wDest, target.width);
    const Range rows = ClipToTarget(yDest, hDest, target.height);
    const std::int64_t across = columns.first - xDest;  // into the destination rectangle
    const std::int64_t count = columns.end - columns.first;
    const bool large = LargerThanCache(count, rows.end - rows.first);
    RowApart apart(large && scale > 1 ? count : 0);
    const std::uint32_t* block_top = nullptr;
    for (std::int64_t y = rows.first; count > 0 && y < rows.end; ++y) {
        const std::int64_t down = y - yDest;
        auto* to = reinterpret_cast<std::uint32_t*>(target.Row(static_cast<std::int32_t>(y))) +
                   columns.first;
        if (block_top == nullptr || down % scale == 0) {
            const std::byte* from = source.Row(static_cast<std::int32_t>(ySrc + down / scale)) +
                                    (xSrc + across / scale) * bytes_per_pixel;
            std::uint32_t* expanded = apart.Pixels() == nullptr ? to : apart.Pixels();
            ExpandRow(expanded, count, from, across % scale, scale,
                      colours != nullptr ? colours->data() : nullptr, large);
            block_top = expanded;
            if (expanded == to) {
                continue;
            }
        }
        CopyRow(to, block_top, count, large);
    }
    if (large) {
        FinishStreamedRows();
    }
    TellOwner("StretchBlt", hdcDest);
    return 1;
}
