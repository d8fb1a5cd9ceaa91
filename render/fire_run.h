// The animation loop that Show and ShowCells share, over the kind of rows each writes: included
// by the two files that define them, so that each program links only the rows it uses.
// Everything runs on the one user-interface thread: the window's handlers (Halt among them) run
// inside DeliverPendingEvents, so Running is read right after every pump, before the row, the
// surface or the target is touched.
#pragma once

#include <optional>

#include "base/checked.h"
#include "platform/kernel.h"
#include "platform/runtime.h"
#include "render/fire.h"
#include "render/frame_surface.h"
#include "sim/random.h"

namespace zelvane {

template <class FrameRows>
void Fire::Run(HDC hdc, std::int16_t width, std::int16_t height, Presenter present,
               Placement placement) {
    constexpr DWORD kFrameDelayMilliseconds = 100;
    running_ = true;
    std::optional<FrameSurface> surface = FrameSurface::Create(width, height, palette_);
    if (!surface) {
        return;
    }
    const std::int16_t last_row = Sub<std::int16_t>(height, 1);
    FrameRows rows(width, height);
    Random random(ClockSeed());

    for (;;) {
        for (std::int16_t y = last_row; y >= 0; --y) {
            DeliverPendingEvents();
            if (!running_) {
                surface->Release();
                return;
            }
            rows.Write(y, random, *surface);
        }
        present(*surface, hdc, placement);
        Sleep(kFrameDelayMilliseconds);
    }
}

}  // namespace zelvane
