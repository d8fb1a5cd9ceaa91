// A window held to the work area, as Windows holds its windows to the screen: the frame and the
// client area fit the area, centred; the client keeps its size wherever it fits.
#include "platform/linux/x11_screen_area.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(HoldToArea, CutsTheClientAreaSoThatTheWholeWindowFitsCentred) {
    const FrameExtents none{};
    const FrameExtents openbox{1, 1, 22, 5};  // left, right, top, bottom
    const ScreenArea screen{0, 0, 1280, 1024};
    const ScreenArea panel_below{0, 0, 1280, 994};
    const ScreenArea panel_left{48, 0, 1232, 1024};
    const struct {
        const char* name;
        int width;
        int height;
        FrameExtents frame;
        ScreenArea area;
        HeldWindow held;  // outer x, outer y, client width, client height
    } cases[] = {
        {"fits, no frame", 401, 112, none, screen, {439, 456, 401, 112}},
        {"fits, with a frame", 401, 112, openbox, screen, {438, 442, 401, 112}},
        {"1000 dpi, no window manager", 4177, 1167, none, screen, {0, 0, 1280, 1024}},
        {"1000 dpi, with a frame", 4177, 1167, openbox, screen, {0, 0, 1278, 997}},
        {"too wide only", 4177, 112, none, screen, {0, 456, 1280, 112}},
        {"too tall only", 401, 2000, openbox, screen, {438, 0, 401, 997}},
        {"a panel below", 4177, 1167, openbox, panel_below, {0, 0, 1278, 967}},
        {"a panel on the left", 4177, 1167, none, panel_left, {48, 0, 1232, 1024}},
        {"exactly the area", 1280, 1024, none, screen, {0, 0, 1280, 1024}},
        {"the frame fills the area", 401, 112, openbox, {0, 0, 2, 27}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const HeldWindow held = HoldToArea(c.width, c.height, c.frame, c.area);
        EXPECT_EQ(held.client_width, c.held.client_width) << c.name;
        EXPECT_EQ(held.client_height, c.held.client_height) << c.name;
        EXPECT_EQ(held.outer_x, c.held.outer_x) << c.name;
        EXPECT_EQ(held.outer_y, c.held.outer_y) << c.name;
    }
}

}  // namespace
}  // namespace zelvane
