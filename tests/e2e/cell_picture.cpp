/*
 * Compares every pixel with the corner pixel of its cell, or with black outside the whole cells.
 * FirstBrokenCell does the scan, and CellField and DrawnCellSize take its empty answer as a pass.
 * BottomLit samples one pixel row without that check. The cell size is a divisor throughout, so it
 * must be at least 1.
 */
#include "tests/e2e/cell_picture.h"

#include <cstdio>

namespace zelvane::e2e {
namespace {

// The largest cell any saver draws (app/saver/cell_size.h's kMaxCellSize).
constexpr int kLargestCell = 8;

std::string Colour(const Rgb& pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", pixel.red, pixel.green, pixel.blue);
    return text;
}

}  // namespace

std::string FirstBrokenCell(const Picture& picture, int cell) {
    const int columns = picture.width / cell;
    const int top = picture.height % cell;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool in_field = x < columns * cell && y >= top;
            const int left = x - x % cell;
            // Rows count from the top of the field: with height 115 and cells of 8, top is 3, and
            // y = 20 belongs to the corner at 20 - 17 % 8 = 19. Above the field the result means
            // nothing and goes unused.
            const int corner = y - (y - top) % cell;
            const Rgb& expected = in_field ? picture.At(left, corner) : Rgb{0, 0, 0};
            if (!(picture.At(x, y) == expected)) {
                const std::string at = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                       ") is " + Colour(picture.At(x, y));
                return in_field ? at + ", its cell's corner (" + std::to_string(left) + ", " +
                                      std::to_string(corner) + ") " + Colour(expected)
                                : at + " in a part cell, not black";
            }
        }
    }
    return {};
}

std::optional<Picture> CellField(const Picture& picture, int cell) {
    if (!FirstBrokenCell(picture, cell).empty()) {
        return std::nullopt;
    }
    Picture field;
    field.width = picture.width / cell;
    field.height = picture.height / cell;
    const int top = picture.height % cell;
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            // One sample stands for the whole cell, because the check above found its pixels
            // equal.
            field.pixels.push_back(picture.At(x * cell, top + y * cell));
        }
    }
    return field;
}

int DrawnCellSize(const Picture& picture) {
    // Larger sizes go first because a picture drawn at 8 also passes at 4 and 2. An entirely black
    // picture gives 8.
    for (int cell = kLargestCell; cell > 1; --cell) {
        if (FirstBrokenCell(picture, cell).empty()) {
            return cell;
        }
    }
    return 1;
}

bool BottomLit(const Picture& picture, int cell) {
    const int rows = picture.height / cell;
    const int columns = picture.width / cell;
    // The loop below skips the first column and the last two, so fewer than 4 columns would pass
    // with nothing examined.
    if (rows < 1 || columns < 4) {
        return false;
    }
    const int y = picture.height - 1;
    for (int column = 1; column < columns - 2; ++column) {
        if (!IsBrightYellow(picture.At(column * cell, y))) {
            return false;
        }
    }
    return true;
}

}  // namespace zelvane::e2e
