// The graphics records and calls of the Windows graphics interface that the renderer uses,
// declared for the project's graphics layer with the documented signatures, so that code written
// for Windows compiles unchanged. Everything here lives in the global namespace, as on Windows.
//
// What the layer supports, and nothing more; any other use aborts with one line on stderr that
// names the call and what is outside the list:
// - CreateCompatibleDC, with no reference context or a live one.
// - CreateDIBSection: 8 or 32 bits per pixel, uncompressed, a 40-byte header, DIB_RGB_COLORS,
//   memory of the layer's own (no file mapping); either storage order.
// - SelectObject of a section (or a context's initial bitmap) into a memory context; a bitmap
//   lives in one context at a time. SetDIBColorTable on an 8-bit section's context.
// - BitBlt, SRCCOPY only, from an 8-bit or 32-bit source into a 32-bit destination, clipped to
//   both.
// - SetStretchBltMode: COLORONCOLOR, and BLACKONWHITE (the initial mode) to set it back.
// - StretchBlt, SRCCOPY only, into a 32-bit destination whose mode is COLORONCOLOR, from an
//   8-bit or 32-bit source: an enlargement by one whole factor C >= 1 across and down (wDest =
//   C * wSrc, hDest = C * hSrc; no mirroring, no shrinking), the source rectangle within the
//   source. Every source pixel becomes a C x C block, clipped to the destination wherever the
//   destination rectangle lies.
// - DeleteObject of a bitmap selected nowhere; DeleteDC of a live context.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned;
using BOOL = int;
using HANDLE = void*;

// Handles are opaque: distinct pointer types, so that a bitmap cannot be passed for a context.
using HDC = struct HDC__*;
using HBITMAP = struct HBITMAP__*;
using HGDIOBJ = void*;

// Copy the source rectangle to the destination unchanged.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// The colour table holds literal RGB values.
inline constexpr UINT DIB_RGB_COLORS = 0;
// Uncompressed pixels.
inline constexpr DWORD BI_RGB = 0;
// Stretch modes: every context starts in BLACKONWHITE; COLORONCOLOR drops what a stretch does not
// need instead of blending it, the nearest neighbour.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows stored bottom-up; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

// The colour table follows the header; callers allocate as many entries as the depth needs.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(BITMAPINFO) == 44);

HDC CreateCompatibleDC(HDC hdc);
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                         HANDLE hSection, DWORD offset);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
UINT SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
int SetStretchBltMode(HDC hdc, int mode);
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                int ySrc, int wSrc, int hSrc, DWORD rop);
BOOL DeleteObject(HGDIOBJ ho);
BOOL DeleteDC(HDC hdc);
