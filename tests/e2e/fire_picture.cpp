// The fire's picture rules.
#include "tests/e2e/fire_picture.h"

#include <gtest/gtest.h>

namespace zelvane::e2e {

void ExpectRisingFire(const Picture& picture) {
    ASSERT_GT(picture.width, 20);
    ASSERT_GT(picture.height, 20);
    const int bottom = picture.height - 1;
    const int last = picture.width - 1;

    // Just above the hot row the cells have barely cooled: yellow, but for the two edges.
    for (int x = 1; x < last - 1; ++x) {
        EXPECT_TRUE(IsBrightYellow(picture.At(x, bottom))) << "bottom row, column " << x;
    }
    // Column 0 always averages in a cold cell, so the left edge is darker than the middle.
    EXPECT_LT(
        MeanBrightness(picture, 0, bottom - 20, 1, bottom + 1),
        MeanBrightness(picture, picture.width / 4, bottom - 20, 3 * picture.width / 4, bottom + 1) -
            50);
    // The last column is never computed; the heat is used up long before the top.
    for (int y = 0; y < picture.height; ++y) {
        EXPECT_TRUE(IsBlack(picture.At(last, y))) << "last column, row " << y;
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_TRUE(IsBlack(picture.At(x, y))) << "top rows, column " << x << " row " << y;
        }
    }
    // The palette has no blue in it at all.
    EXPECT_EQ(CountPixels(picture, [](const Rgb& pixel) { return pixel.blue != 0; }), 0);
}

}  // namespace zelvane::e2e
