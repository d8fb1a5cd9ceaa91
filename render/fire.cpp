// The animation loop. Everything runs on the one user-interface thread: the window's handlers
// (Halt among them) run inside DeliverPendingEvents, so Running is read right after every pump,
// before the row, the surface or the target is touched.
#include "render/fire.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/checked.h"
#include "platform/kernel.h"
#include "platform/runtime.h"
#include "render/frame_surface.h"
#include "sim/heat_field.h"
#include "sim/random.h"

namespace zelvane {
namespace {

constexpr DWORD kFrameDelayMilliseconds = 100;

void PresentWhole(const FrameSurface& surface, HDC target, Fire::Placement) {
    surface.Present(target);
}

}  // namespace

Fire::Fire() : palette_(BuildPalette()) {}

void Fire::Halt() {
    running_ = false;
}

void Fire::Show(HDC hdc, std::int16_t width, std::int16_t height) {
    Run(hdc, width, height, &PresentWhole, {1, 0}, Rows::kThroughGrid);
}

void Fire::Run(HDC hdc, std::int16_t width, std::int16_t height, Presenter present,
               Placement placement, Rows rows) {
    running_ = true;
    std::optional<FrameSurface> surface = FrameSurface::Create(width, height, palette_);
    if (!surface) {
        return;
    }
    const std::int16_t last_row = Sub<std::int16_t>(height, 1);
    std::vector<std::uint8_t> grid(rows == Rows::kThroughGrid
                                       ? static_cast<std::size_t>(Mul<std::int32_t>(width, height))
                                       : 0);
    const std::span<std::uint8_t> frame_grid(grid);
    const auto row_length = static_cast<std::size_t>(width);
    HeatField field(width, height);
    Random random(ClockSeed());

    for (;;) {
        for (std::int16_t y = last_row; y >= 0; --y) {
            DeliverPendingEvents();
            if (!running_) {
                surface->Release();
                return;
            }
            field.ComputeRow(y, random);
            const std::span<const std::uint8_t> cells = field.Row(y);
            if (rows == Rows::kStraight) {
                surface->WriteRow(y, cells);
                continue;
            }
            const auto row_start = static_cast<std::size_t>(Mul<std::int32_t>(y, width));
            const std::span<std::uint8_t> row = frame_grid.subspan(row_start, row_length);
            std::copy(cells.begin(), cells.end(), row.begin());
            surface->WriteRow(y, row);
        }
        present(*surface, hdc, placement);
        Sleep(kFrameDelayMilliseconds);
    }
}

}  // namespace zelvane
