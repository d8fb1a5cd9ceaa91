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
    running_ = true;
    std::optional<FrameSurface> surface = FrameSurface::Create(width, height, palette_);
    if (!surface) {
        return;
    }
    FrameRows rows(width, height);
    Random random(ClockSeed());
    Animate(rows, height, random, *surface, hdc, present, placement);
    surface->Release();
}

// Never inlined into Run: here nothing is alive that a throw would have to destroy, so no call
// of the loop needs a landing pad. Where C++ exceptions are the runtime's own (the web build's),
// each call that has one goes out to JavaScript and back, four a row.
template <class FrameRows>
[[gnu::noinline]] void Fire::Animate(FrameRows& rows, std::int16_t height, Random& random,
                                     FrameSurface& surface, HDC hdc, Presenter present,
                                     Placement placement) {
    constexpr DWORD kFrameDelayMilliseconds = 100;
    const std::int16_t last_row = Sub<std::int16_t>(height, 1);
    for (;;) {
        for (std::int16_t y = last_row; y >= 0; --y) {
            DeliverPendingEvents();
            if (!running_) {
                return;
            }
            rows.Write(y, random, surface);
        }
        present(surface, hdc, placement);
        Sleep(kFrameDelayMilliseconds);
    }
}

}  // namespace zelvane
