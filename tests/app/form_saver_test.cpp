// The saver's field: the client area in whole cells.
#include "app/form_saver.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zelvane
