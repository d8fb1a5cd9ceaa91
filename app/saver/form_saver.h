// FormSaver, the screen saver's window: the fire over the whole client area, in square cells of
// the chosen size. The host decides the window (the whole screen, or a preview inside another
// window) and its size; like FormZelvane, Activate runs the fire and Unload halts it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime.h"
#include "render/fire.h"

namespace zelvane {

class FormSaver : public Window {
public:
    // `cell_size` from 1 to 8; a size outside that range is taken as the nearest inside it. Its
    // pixels are at 96 dpi: each is Dpi() / 96 pixels of the window (a page's device pixels to a
    // CSS pixel), to the nearest whole pixel, at least one.
    explicit FormSaver(std::int16_t cell_size);
    ~FormSaver() override;

    std::int16_t CellSize() const { return cell_size_; }
    // The side of a cell in the window's pixels, at the resolution the host gave it.
    std::int16_t CellPixels() const;

    void Activate() override;
    void Unload() override;

private:
    Fire& GetFire();

    std::int16_t cell_size_;
    std::unique_ptr<Fire> fire_;  // made on first use by any handler, kept as long as the window
};

// The whole cells of `cell_size` pixels that `pixels` holds, at most `most`: a side longer than
// the renderer's cells keeps the cells it can draw.
std::int16_t CellCount(float pixels, std::int16_t cell_size, std::int16_t most);

// The field of cells a client area holds, and where it lands: the part cell of each side is left
// where the picture is black anyway, above the field (the flames stand on the bottom edge) and
// right of it (beside the always-black last column).
struct CellField {
    std::int16_t columns = 0;
    std::int16_t rows = 0;
    std::int32_t top = 0;  // the pixels above the field
};
CellField PlaceCells(float width, float height, std::int16_t cell_size);

}  // namespace zelvane
