// Twips to pixels at the display's resolution, and the window around a client area.
#include "platform/win32/dpi.h"

#include "platform/twips.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

// The shared rounding is the system's own: MulDiv's, at every resolution a monitor may have and
// for sizes around the window's, halves included.
TEST(TwipsToPixels, RoundsAsMulDivDoes) {
    for (int dpi = 48; dpi <= 480; dpi += 3) {
        for (std::int32_t twips = -1700; twips <= 6100; twips += 7) {
            ASSERT_EQ(TwipsToPixels(twips, dpi), MulDiv(twips, dpi, kTwipsPerInch))
                << twips << " twips at " << dpi << " dpi";
        }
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
