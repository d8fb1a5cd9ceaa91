// Twips to pixels at the display's resolution, and the window around a client area.
#include "platform/win32/dpi.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixelAtEachResolution) {
    const struct {
        std::int32_t twips;
        UINT dpi;
        int pixels;
    } cases[] = {
        {6015, 96, 401},   // 400.94
        {1680, 96, 112},   //
        {6015, 120, 501},  // 501.25
        {6015, 144, 602},  // 601.5, half up
        {1680, 144, 168},  //
        {6015, 192, 802},  // 801.9
        {1680, 192, 224},  //
        {0, 96, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    }
}

TEST(WindowSizeForClient, AddsTheFrameOfTheStyle) {
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT expected{0, 0, 401, 112};
    ASSERT_TRUE(AdjustWindowRectEx(&expected, kStyle, FALSE, 0));
    const SIZE size = WindowSizeForClient(401, 112, kStyle, 0, 96);
    EXPECT_EQ(size.cx, expected.right - expected.left);
    EXPECT_EQ(size.cy, expected.bottom - expected.top);
    EXPECT_GT(size.cy, 112);  // a caption at least
}

}  // namespace
}  // namespace zelvane
