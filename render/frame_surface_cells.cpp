// The frame surface presented at a cell size: one StretchBlt of the whole section. COLORONCOLOR
// drops the rows and columns it does not need instead of blending them, so every target pixel is
// the colour of one cell, and a whole-number stretch gives every cell the same square block.
#include "base/checked.h"
#include "render/frame_surface.h"

namespace zelvane {

void FrameSurface::PresentCells(HDC target, std::int16_t cell_size, std::int32_t top) const {
    CheckLive();
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, 0, top, Mul<std::int32_t>(width_, cell_size),
               Mul<std::int32_t>(height_, cell_size), dc_, 0, 0, width_, height_, SRCCOPY);
}

}  // namespace zelvane
