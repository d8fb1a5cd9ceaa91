// The handlers of FormSaver: the field is the client area divided into whole cells, drawn by the
// same Fire as the window's, each cell stretched to a square block.
#include "app/saver/form_saver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/saver/cell_size.h"
#include "sim/heat_field.h"

namespace zelvane {
namespace {

// The resolution a cell's pixels are counted at: a CSS pixel, a desktop's pixel.
constexpr double kCellDpi = 96.0;

// Below one: one pixel a pixel. The largest cell is a 16-bit count of pixels.
std::int16_t ScaledCell(std::int16_t cell_size, double pixel_ratio) {
    const double pixels = std::nearbyint(cell_size * pixel_ratio);
    if (!(pixels >= 1.0)) {
        return 1;
    }
    return static_cast<std::int16_t>(std::min(pixels, 32767.0));
}

}  // namespace

// The host gives the window its size, so the twips the program's window is made from play no
// part here.
FormSaver::FormSaver(std::int16_t cell_size)
    : Window("Zelvane", 0, 0), cell_size_(std::clamp(cell_size, kMinCellSize, kMaxCellSize)) {}

FormSaver::~FormSaver() = default;

std::int16_t FormSaver::CellPixels() const {
    return ScaledCell(cell_size_, static_cast<double>(Dpi()) / kCellDpi);
}

// The host binds a new size and resolution before each Activate (a new run at each new size).
void FormSaver::Activate() {
    HDC hdc = Hdc();
    const std::int16_t cell_pixels = CellPixels();
    const CellField field = PlaceCells(ClientWidth(), ClientHeight(), cell_pixels);
    GetFire().ShowCells(hdc, field.columns, field.rows, cell_pixels, field.top);
}

void FormSaver::Unload() {
    GetFire().Halt();
}

Fire& FormSaver::GetFire() {
    if (!fire_) {
        fire_ = std::make_unique<Fire>();
    }
    return *fire_;
}

std::int16_t CellCount(float pixels, std::int16_t cell_size, std::int16_t most) {
    // Not a number, or no whole cell: nothing to draw (Show returns at once on an empty field).
    if (!(pixels >= static_cast<float>(cell_size)) || cell_size < 1) {
        return 0;
    }
    const double cells = std::floor(static_cast<double>(pixels) / cell_size);
    return static_cast<std::int16_t>(std::min(cells, static_cast<double>(most)));
}

CellField PlaceCells(float width, float height, std::int16_t cell_size) {
    CellField field;
    field.columns = CellCount(width, cell_size, std::numeric_limits<std::int16_t>::max());
    field.rows = CellCount(height, cell_size, HeatField::kMaxHeight);
    if (field.rows > 0) {
        // A float of at least one cell: its whole pixels, less the field's, fit 32 bits.
        const double spare =
            std::floor(static_cast<double>(height)) - static_cast<double>(field.rows) * cell_size;
        field.top = static_cast<std::int32_t>(
            std::min(spare, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    }
    return field;
}

}  // namespace zelvane
