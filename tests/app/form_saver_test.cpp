// The saver's field: the client area in whole cells.
#include "app/form_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zelvane {
namespace {

TEST(FormSaver, FieldIsTheWholeCellsOfTheClientArea) {
    const struct {
        float pixels;
        std::int16_t cell_size;
        std::int16_t cells;
    } cases[] = {
        {1920.0f, 5, 384},
        {1080.0f, 5, 216},
        {1024.0f, 5, 204},
        {1280.0f, 1, 1280},
        {152.0f, 1, 152},
        {7.0f, 8, 0},
        {8.0f, 8, 1},
        {0.0f, 5, 0},
        {-3.0f, 2, 0},
        {70000.0f, 1, 32767},
        {std::numeric_limits<float>::quiet_NaN(), 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellCount(c.pixels, c.cell_size), c.cells) << c.pixels << " / " << c.cell_size;
    }
}

TEST(FormSaver, CellSizeIsHeldToOneToEight) {
    EXPECT_EQ(FormSaver(0).CellSize(), 1);
    EXPECT_EQ(FormSaver(1).CellSize(), 1);
    EXPECT_EQ(FormSaver(8).CellSize(), 8);
    EXPECT_EQ(FormSaver(40).CellSize(), 8);
}

// A page's cells are the setting in CSS pixels: the device pixels of a cell are the setting times
// the pixel ratio, to the nearest whole pixel (halves to even), never below one.
TEST(FormSaver, CellPixelsAreTheSettingTimesThePixelRatio) {
    const struct {
        std::int16_t cell_size;
        double ratio;
        std::int16_t pixels;
    } cases[] = {
        {5, 1.0, 5},
        {5, 2.0, 10},
        {8, 3.0, 24},
        {5, 1.5, 8},
        {5, 1.25, 6},
        {3, 1.5, 4},
        {1, 0.5, 1},
        {1, 0.0, 1},
        {40, 2.0, 16},
        {8, 1e9, 32767},
        {5, std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        const FormSaver form(c.cell_size, c.ratio);
        EXPECT_EQ(form.CellPixels(), c.pixels) << c.cell_size << " x " << c.ratio;
        EXPECT_EQ(form.CellSize(), std::clamp<std::int16_t>(c.cell_size, 1, 8));
    }
    EXPECT_EQ(FormSaver(7).CellPixels(), 7);
}

}  // namespace
}  // namespace zelvane
