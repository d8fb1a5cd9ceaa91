// The saver's field: the client area in whole cells.
#include "app/saver/form_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/backend.h"

namespace zelvane {
namespace {

TEST(FormSaver, SideIsTheWholeCellsOfTheClientArea) {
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
        EXPECT_EQ(CellCount(c.pixels, c.cell_size, 32767), c.cells)
            << c.pixels << " / " << c.cell_size;
    }
    EXPECT_EQ(CellCount(70000.0f, 1, 32766), 32766);
    EXPECT_EQ(CellCount(1000.0f, 5, 32766), 200);
}

// The field stands on the bottom edge: the part cell of a height goes above it, where the fire is
// black anyway, and the part cell of a width to the right, beside the always-black last column.
// The tallest field is the heat field's tallest; a taller client area keeps the rest above.
TEST(FormSaver, FieldStandsOnTheBottomEdgeAndKeepsTheCellsItCanDraw) {
    const struct {
        float width, height;
        std::int16_t cell_size;
        CellField field;
    } cases[] = {
        {1366.0f, 768.0f, 5, {273, 153, 3}},
        {1280.0f, 1024.0f, 5, {256, 204, 4}},
        {1920.0f, 1080.0f, 5, {384, 216, 0}},
        {1024.0f, 768.0f, 8, {128, 96, 0}},
        {300.0f, 203.5f, 4, {75, 50, 3}},
        {40.0f, 7.0f, 8, {5, 0, 0}},
        {32767.0f, 32767.0f, 1, {32767, 32766, 1}},
        {70000.0f, 70000.0f, 1, {32767, 32766, 37234}},
        {std::numeric_limits<float>::quiet_NaN(), 100.0f, 5, {0, 20, 0}},
        {100.0f, std::numeric_limits<float>::quiet_NaN(), 5, {20, 0, 0}},
    };
    for (const auto& c : cases) {
        const CellField field = PlaceCells(c.width, c.height, c.cell_size);
        EXPECT_EQ(field.columns, c.field.columns) << c.width << " x " << c.height;
        EXPECT_EQ(field.rows, c.field.rows) << c.width << " x " << c.height;
        EXPECT_EQ(field.top, c.field.top) << c.width << " x " << c.height;
    }
}

TEST(FormSaver, CellSizeIsHeldToOneToEight) {
    EXPECT_EQ(FormSaver(0).CellSize(), 1);
    EXPECT_EQ(FormSaver(1).CellSize(), 1);
    EXPECT_EQ(FormSaver(8).CellSize(), 8);
    EXPECT_EQ(FormSaver(40).CellSize(), 8);
}

// A page's cells are the setting in CSS pixels: the device pixels of a cell are the setting times
// the window's resolution over 96 dpi (the host binds 96 dpi times the page's pixel ratio), to the
// nearest whole pixel (halves to even), never below one.
TEST(FormSaver, CellPixelsAreTheSettingAtTheWindowsResolution) {
    const struct {
        std::int16_t cell_size;
        int dpi;
        std::int16_t pixels;
    } cases[] = {
        {5, 96, 5},  {5, 192, 10}, {8, 288, 24},  {5, 144, 8},
        {5, 120, 6}, {3, 144, 4},  {5, 106, 6},   {1, 48, 1},
        {1, 0, 1},   {5, -96, 1},  {40, 192, 16}, {8, std::numeric_limits<int>::max(), 32767},
    };
    for (const auto& c : cases) {
        FormSaver form(c.cell_size);
        WindowBinding::BindClientSize(form, 640, 480, c.dpi);
        EXPECT_EQ(form.CellPixels(), c.pixels) << c.cell_size << " at " << c.dpi << " dpi";
        EXPECT_EQ(form.CellSize(), std::clamp<std::int16_t>(c.cell_size, 1, 8));
    }
    EXPECT_EQ(FormSaver(7).CellPixels(), 7) << "a window not yet bound is at 96 dpi";
}

}  // namespace
}  // namespace zelvane
