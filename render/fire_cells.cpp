// The fire over a field of cells, each a square block of pixels: the screen saver's picture.
// The loop is Show's own; only the rows and the presentation differ, so a program that never
// asks for cells (the window) links neither this file, the rolling field nor the stretched copy.
#include "render/fire.h"
#include "render/fire_run.h"
#include "render/frame_surface.h"
#include "sim/rolling_heat_field.h"

namespace zelvane {
namespace {

void PresentCells(const FrameSurface& surface, HDC target, Fire::Placement placement) {
    surface.PresentCells(target, placement.cell_size, placement.top);
}

// Each row made in a rolling field and written straight into the surface: the saver keeps no
// frame grid, and at a screen's size no second copy of the field either.
class StraightRows {
public:
    StraightRows(std::int16_t width, std::int16_t height) : field_(width, height) {}

    void Write(std::int16_t y, Random& random, FrameSurface& surface) {
        field_.ComputeRow(y, random);
        surface.WriteRow(y, field_.Row(y));
    }

private:
    RollingHeatField field_;
};

}  // namespace

void Fire::ShowCells(HDC hdc, std::int16_t width, std::int16_t height, std::int16_t cell_size,
                     std::int32_t top) {
    Run<StraightRows>(hdc, width, height, &PresentCells, {cell_size, top});
}

}  // namespace zelvane
