/*
 * Proves each block one colour against its top-left pixel before sampling one pixel a cell; the
 * bottom-row check samples single pixels without that proof.
 */
#include "tests/e2e/xscreensaver/cell_picture.h"

namespace zelvane::e2e {

std::optional<Picture> CellField(const Picture& picture, int cell) {
    Picture field;
    field.width = picture.width / cell;
    field.height = picture.height / cell;
    const int top = picture.height % cell;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool in_field = x < field.width * cell && y >= top;
            // With cells of 5 and a height of 163, `top` is 3, so pixel (7, 9) is compared with
            // (5, 8).
            const Rgb& expected =
                in_field ? picture.At(x - x % cell, y - (y - top) % cell) : Rgb{0, 0, 0};
            if (!(picture.At(x, y) == expected)) {
                return std::nullopt;
            }
        }
    }
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            field.pixels.push_back(picture.At(x * cell, top + y * cell));
        }
    }
    // An all-black picture narrower or lower than one cell gets here with no pixels.
    return field;
}

bool BottomLit(const Picture& picture, int cell) {
    const int rows = picture.height / cell;
    const int columns = picture.width / cell;
    // With under four columns the loop would check nothing and report the row lit.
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
