// The off-screen picture of one animation run: an 8-bit palette-indexed bitmap section, stored
// bottom-up, selected into a memory device context whose colour table is the fire palette.
// Rows are written one at a time as they are computed; the whole picture is presented at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdi.h"
#include "sim/fire_palette.h"

namespace zelvane {

class FrameSurface {
public:
    // Empty for a size below 1, or when the platform made no device context or no bitmap
    // section; whatever was made is released first. Overflow in the size arithmetic raises
    // RuntimeError.
    static std::optional<FrameSurface> Create(std::int16_t width, std::int16_t height,
                                              const std::array<PaletteEntry, 256>& palette);

    FrameSurface(FrameSurface&& other) noexcept;
    FrameSurface& operator=(FrameSurface&& other) noexcept;
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;
    ~FrameSurface();

    // Copies the width palette indices of picture row y (0 = top) into the pixel block.
    void WriteRow(std::int16_t y, std::span<const std::uint8_t> cells);

    // Copies the whole picture to the target's origin, each index through the colour table.
    void Present(HDC target) const;

    // Copies the whole picture to (0, top) of the target with every pixel a cell_size x cell_size
    // block: stretched, each block one index's colour (nearest neighbour, no blending).
    void PresentCells(HDC target, std::int16_t cell_size, std::int32_t top) const;

    // Gives everything back in the reverse order of creation; later calls do nothing.
    void Release();

private:
    FrameSurface() = default;
    void CheckLive() const;

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;  // the context's own bitmap, selected back at release
    std::uint8_t* bits_ = nullptr;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::int32_t stride_ = 0;  // bytes per row: the width rounded up to whole 32-bit words
    std::int32_t size_image_ = 0;
};

}  // namespace zelvane
