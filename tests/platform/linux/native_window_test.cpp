// The native window on the real display: its drawing is the window's size times the display's
// scale, and a failure half-way through making it leaves nothing behind.
#include "platform/linux/native_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"
#include "tests/platform/linux/video_session.h"

namespace zelvane {
namespace {

class NativeWindowOnDisplay : public testing::Test {
protected:
    void SetUp() override { video_session::Start(); }
    void TearDown() override {
        memory_gdi::FailCreationAfter(-1);
        video_session::Stop();
    }
};

// The drawing covers the window's pixels: its size in the desktop's units times the output's
// scale on Wayland. (The size the desktop's resolution gives is judged from outside, by the
// end-to-end suite in each of its environments.)
TEST_F(NativeWindowOnDisplay, DrawsAtTheWindowsPixels) {
    NativeWindow window("Zelvane native window test", 6015, 1680);
    SDL_Window* sdl = SDL_GetWindowFromID(window.Id());
    ASSERT_NE(sdl, nullptr);
    int units_wide = 0;
    int units_high = 0;
    SDL_GetWindowSize(sdl, &units_wide, &units_high);
    int pixels_wide = 0;
    int pixels_high = 0;
    SDL_GetWindowSizeInPixels(sdl, &pixels_wide, &pixels_high);
    ASSERT_GE(units_wide, 401);
    const int scale = pixels_wide / units_wide;
    ASSERT_GE(scale, 1);
    EXPECT_EQ(window.Width(), units_wide * scale);
    EXPECT_EQ(window.Height(), units_high * scale);
    EXPECT_NE(window.Hdc(), nullptr);
}

// The device context is the last thing made: when it fails, the window, its surfaces and (on
// Wayland) its buffers made before it must all go.
TEST_F(NativeWindowOnDisplay, AFailedDeviceContextReleasesTheWindow) {
    std::uint32_t previous = 0;
    {
        NativeWindow window("Zelvane native window test", 6015, 1680);
        previous = window.Id();
    }
    const std::int32_t live = memory_gdi::LiveObjects();
    memory_gdi::FailCreationAfter(0);
    EXPECT_THROW(NativeWindow("Zelvane native window test", 6015, 1680), PlatformError);
    EXPECT_EQ(SDL_GetWindowFromID(previous + 1), nullptr) << "the window outlived the failure";
    EXPECT_EQ(memory_gdi::LiveObjects(), live);
}

}  // namespace
}  // namespace zelvane
