// The fire over a field of cells, each a square block of pixels: the screen saver's picture.
// The loop is Show's own; only the presentation differs, so a program that never asks for cells
// (the window) links neither this file nor the stretched copy.
#include "render/fire.h"
#include "render/frame_surface.h"

namespace zelvane {
namespace {

void PresentCells(const FrameSurface& surface, HDC target, Fire::Placement placement) {
    surface.PresentCells(target, placement.cell_size, placement.top);
}

}  // namespace

void Fire::ShowCells(HDC hdc, std::int16_t width, std::int16_t height, std::int16_t cell_size,
                     std::int32_t top) {
    Run(hdc, width, height, &PresentCells, {cell_size, top});
}

}  // namespace zelvane
