// Device-independent bitmap sections of 8 and 32 bits per pixel, their colour tables, and
// DeleteObject. The pixel block is zeroed, as a fresh section is on Windows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/memory_gdi/gdi_state.h"

// The layer's own state and helpers; the calls defined here are the global Win32 ones.
using namespace zelvane::memory_gdi;

namespace {

// The largest pixel block handed out: what a 32-bit process could hope to map, and what the
// header's 32-bit biSizeImage can describe.
constexpr std::int64_t kMaxBlockBytes = std::numeric_limits<std::int32_t>::max();

void CheckDescription(const BITMAPINFO* pbmi, UINT usage, HANDLE hSection) {
    if (pbmi == nullptr) {
        Misuse("CreateDIBSection", "no bitmap description");
    }
    const BITMAPINFOHEADER& header = pbmi->bmiHeader;
    if (header.biSize != sizeof(BITMAPINFOHEADER)) {
        Misuse("CreateDIBSection", "only the 40-byte BITMAPINFOHEADER is supported");
    }
    if (usage != DIB_RGB_COLORS || hSection != nullptr) {
        Misuse("CreateDIBSection", "only RGB colour tables in memory of our own are supported");
    }
    if (header.biBitCount != 8 && header.biBitCount != 32) {
        Misuse("CreateDIBSection", "only 8 and 32 bits per pixel are supported");
    }
    if (header.biCompression != BI_RGB) {
        Misuse("CreateDIBSection", "only uncompressed pixels are supported");
    }
}

// Rows are padded to whole 32-bit words. Zero when the size is refused.
std::int64_t BlockBytes(const BITMAPINFOHEADER& header, std::int64_t& stride) {
    const std::int64_t width = header.biWidth;
    const std::int64_t rows =
        header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    if (width <= 0 || rows == 0 || header.biPlanes != 1) {
        return 0;
    }
    stride = (width * header.biBitCount + 31) / 32 * 4;
    if (stride > kMaxBlockBytes / rows) {
        return 0;
    }
    return stride * rows;
}

// The colour table follows the header in the caller's block; biClrUsed 0 means all 256.
void CopyColourTable(const BITMAPINFO& info, Bitmap& bitmap) {
    const DWORD used = info.bmiHeader.biClrUsed == 0 ? 256 : info.bmiHeader.biClrUsed;
    const auto* table = reinterpret_cast<const std::byte*>(&info) + info.bmiHeader.biSize;
    for (DWORD i = 0; i < std::min<DWORD>(used, 256); ++i) {
        RGBQUAD colour;
        std::memcpy(&colour, table + i * sizeof(RGBQUAD), sizeof colour);
        bitmap.colours[i] = PixelOf(colour);
    }
}

}  // namespace

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                         HANDLE hSection, DWORD /*offset: only meaningful with hSection*/) {
    if (hdc != nullptr) {
        ContextOf("CreateDIBSection", hdc);
    }
    CheckDescription(pbmi, usage, hSection);
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    if (!CreationAllowed()) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = pbmi->bmiHeader;
    std::int64_t stride = 0;
    const std::int64_t bytes = BlockBytes(header, stride);
    auto* block = bytes == 0
                      ? nullptr
                      : static_cast<std::byte*>(std::calloc(1, static_cast<std::size_t>(bytes)));
    if (block == nullptr) {
        TheState().memory_refused = bytes != 0;
        return nullptr;
    }
    const std::uintptr_t key = zelvane::memory_gdi::NewHandle();
    Bitmap& bitmap = TheState().bitmaps[key];
    bitmap.block.reset(block);
    const std::int32_t rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    bitmap.raster = Raster{block,
                           header.biWidth,
                           rows,
                           static_cast<std::ptrdiff_t>(stride),
                           header.biBitCount,
                           header.biHeight < 0};
    if (header.biBitCount == 8) {
        CopyColourTable(*pbmi, bitmap);
    }
    if (ppvBits != nullptr) {
        *ppvBits = block;
    }
    return reinterpret_cast<HBITMAP>(key);
}

UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq) {
    DeviceContext& dc = ContextOf("SetDIBColorTable", hdc);
    if (dc.surface) {
        Misuse("SetDIBColorTable", "a surface context has no colour table");
    }
    Bitmap& bitmap = BitmapOf("SetDIBColorTable", dc.selected);
    if (bitmap.raster.bits_per_pixel != 8) {
        Misuse("SetDIBColorTable", "the selected bitmap is not an 8-bit section");
    }
    if (prgbq == nullptr || iStart >= 256) {
        return 0;
    }
    const UINT count = std::min(cEntries, 256 - iStart);
    for (UINT i = 0; i < count; ++i) {
        bitmap.colours[iStart + i] = PixelOf(prgbq[i]);
    }
    return count;
}

// Only bitmaps are created by this layer, so they are the only objects it can delete.
BOOL DeleteObject(HGDIOBJ ho) {
    Bitmap& bitmap = BitmapOf("DeleteObject", ho);
    if (bitmap.stock) {
        return 1;  // the default bitmap outlives every context
    }
    if (bitmap.selected_into != nullptr) {
        Misuse("DeleteObject", "the bitmap is still selected into a device context");
    }
    TheState().bitmaps.erase(zelvane::memory_gdi::Key(ho));
    return 1;
}
