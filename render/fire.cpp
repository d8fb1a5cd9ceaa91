// The fire at whole pixels: the window's picture, its rows through a frame grid.
#include "render/fire.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "base/checked.h"
#include "render/fire_run.h"
#include "render/frame_surface.h"
#include "sim/heat_field.h"
#include "sim/random.h"

namespace zelvane {
namespace {

void PresentWhole(const FrameSurface& surface, HDC target, Fire::Placement) {
    surface.Present(target);
}

// Each row of the heat field copied into a frame grid of the whole picture, and written to the
// surface from there.
class GridRows {
public:
    GridRows(std::int16_t width, std::int16_t height)
        : field_(width, height),
          grid_(static_cast<std::size_t>(Mul<std::int32_t>(width, height))) {}

    void Write(std::int16_t y, Random& random, FrameSurface& surface) {
        field_.ComputeRow(y, random);
        const std::span<const std::uint8_t> cells = field_.Row(y);
        const auto row_start = static_cast<std::size_t>(Mul<std::int32_t>(y, field_.Width()));
        const std::span<std::uint8_t> row = std::span(grid_).subspan(row_start, cells.size());
        std::copy(cells.begin(), cells.end(), row.begin());
        surface.WriteRow(y, row);
    }

private:
    HeatField field_;
    std::vector<std::uint8_t> grid_;
};

}  // namespace

Fire::Fire() : palette_(BuildPalette()) {}

void Fire::Halt() {
    running_ = false;
}

void Fire::Show(HDC hdc, std::int16_t width, std::int16_t height) {
    Run<GridRows>(hdc, width, height, &PresentWhole, {1, 0});
}

}  // namespace zelvane
