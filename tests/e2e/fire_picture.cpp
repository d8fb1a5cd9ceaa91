// The fire's picture rules.
#include "tests/e2e/fire_picture.h"

#include <gtest/gtest.h>

namespace zelvane::e2e {
namespace {

std::string At(int x, int y) {
    return " (column " + std::to_string(x) + ", row " + std::to_string(y) + ")";
}

}  // namespace

std::vector<std::string> FireFaults(const Picture& picture) {
    if (picture.width <= 20 || picture.height <= 20) {
        return {"too small for a fire: " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height)};
    }
    std::vector<std::string> faults;
    const int bottom = picture.height - 1;
    const int last = picture.width - 1;

    // Just above the hot row the cells have barely cooled: yellow, but for the two edges.
    for (int x = 1; x < last - 1; ++x) {
        if (!IsBrightYellow(picture.At(x, bottom))) {
            faults.push_back("the bottom row is not bright yellow" + At(x, bottom));
            break;
        }
    }
    // Column 0 always averages in a cold cell, so the left edge is darker than the middle.
    const double edge = MeanBrightness(picture, 0, bottom - 20, 1, bottom + 1);
    const double middle =
        MeanBrightness(picture, picture.width / 4, bottom - 20, 3 * picture.width / 4, bottom + 1);
    if (!(edge < middle - 50)) {
        faults.push_back("the left edge (" + std::to_string(edge) +
                         ") is not darker than the middle (" + std::to_string(middle) + ") by 50");
    }
    // The last column is never computed; the heat is used up long before the top.
    for (int y = 0; y < picture.height; ++y) {
        if (!IsBlack(picture.At(last, y))) {
            faults.push_back("the last column is not black" + At(last, y));
            break;
        }
    }
    [&] {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!IsBlack(picture.At(x, y))) {
                    faults.push_back("the top ten rows are not black" + At(x, y));
                    return;
                }
            }
        }
    }();
    // The palette has no blue in it at all.
    if (const int blue = CountPixels(picture, [](const Rgb& pixel) { return pixel.blue != 0; });
        blue != 0) {
        faults.push_back(std::to_string(blue) + " pixels have blue in them");
    }
    return faults;
}

void ExpectRisingFire(const Picture& picture) {
    for (const std::string& fault : FireFaults(picture)) {
        ADD_FAILURE() << fault;
    }
}

}  // namespace zelvane::e2e
