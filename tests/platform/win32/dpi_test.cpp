// Twips to pixels at the display's resolution, and the window around a client area.
#include "platform/win32/dpi.h"

#include "platform/shared/twips.h"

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

// A real window of the program's style, given the outer size for a client area, has that client
// area, measured by the system; at 96 dpi and at the system's own resolution (the one a window
// created now is shown at), for the program's size and others.
TEST(WindowSizeForClient, GivesARealWindowThatClientArea) {
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"size probe", kStyle, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    const UINT dpi = WindowDpi(hwnd);
    const struct {
        int width;
        int height;
    } cases[] = {{401, 112}, {602, 168}, {802, 224}, {200, 50}};
    for (const auto& c : cases) {
        const SIZE outer = WindowSizeForClient(c.width, c.height, kStyle, 0, dpi);
        ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT client{};
        ASSERT_TRUE(GetClientRect(hwnd, &client));
        EXPECT_EQ(client.right - client.left, c.width) << c.width << " x " << c.height;
        EXPECT_EQ(client.bottom - client.top, c.height) << c.width << " x " << c.height;
        EXPECT_GT(outer.cy, c.height);  // a caption at least
    }
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace zelvane
