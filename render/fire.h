// The fire renderer: owns the fire palette, and runs one animation per Show (or ShowCells) call
// on a device context until Halt clears its Running flag, pumping window events between rows.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi.h"
#include "sim/fire_palette.h"

namespace zelvane {

class FrameSurface;
class Random;

class Fire {
public:
    Fire();

    // Ends a running Show at its next row; before any Show it has no lasting effect.
    void Halt();

    // Animates a width x height picture at the origin of `hdc`, one frame per pass over the
    // rows, until halted. Returns at once when no surface can be made (an empty picture
    // among them).
    void Show(HDC hdc, std::int16_t width, std::int16_t height);

    // The same animation over a field of width x height cells, each presented as a block of
    // cell_size x cell_size pixels (stretched, nearest neighbour), the field's top-left corner
    // at (0, top) of `hdc`: a host puts the spare pixels above the field, where the fire is
    // black anyway, so that the flames stand on the bottom edge.
    void ShowCells(HDC hdc, std::int16_t width, std::int16_t height, std::int16_t cell_size,
                   std::int32_t top);

    // Where and how large a finished frame lands on the target: with the way rows reach the
    // surface, the one thing Show and ShowCells differ in.
    struct Placement {
        std::int16_t cell_size;
        std::int32_t top;
    };

private:
    using Presenter = void (*)(const FrameSurface& surface, HDC target, Placement placement);

    // The animation loop (render/fire_run.h). FrameRows is how rows reach the surface, the other
    // thing Show and ShowCells differ in: made after the surface, as FrameRows(width, height),
    // and asked for each row with Write(y, random, surface). The window's rows pass through a
    // frame grid of the whole picture, the calls it has always made; the saver's go from a
    // rolling field to the surface straight, each written once.
    template <class FrameRows>
    void Run(HDC hdc, std::int16_t width, std::int16_t height, Presenter present,
             Placement placement);
    // Run's frames, over what Run made, until halted.
    template <class FrameRows>
    void Animate(FrameRows& rows, std::int16_t height, Random& random, FrameSurface& surface,
                 HDC hdc, Presenter present, Placement placement);

    std::array<PaletteEntry, 256> palette_;
    // Set by every Show as it starts and cleared only by Halt; no return clears it, so a Show that
    // made no surface, started from the pump of a halted run, sets that run going again.
    bool running_ = false;
};

}  // namespace zelvane
