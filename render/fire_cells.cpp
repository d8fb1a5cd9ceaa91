// The fire over a field of cells, each a square block of pixels: the screen saver's picture.
// The loop is Show's own; only the presentation differs, so a program that never asks for cells
// (the window) links neither this file nor the stretched copy.
#include "render/fire.h"
#include "render/frame_surface.h"

namespace zelvane {
namespace {

void PresentCells(const FrameSurface& surface, HDC target, std::int16_t cell_size) {
    surface.PresentCells(target, cell_size);
}

}  // namespace

void Fire::ShowCells(HDC hdc, std::int16_t width, std::int16_t height, std::int16_t cell_size) {
    Run(hdc, width, height, &PresentCells, cell_size);
}

}  // namespace zelvane
