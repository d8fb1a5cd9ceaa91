// A bare X server resets once its last client has gone, and turns connections away while it
// does: each test's SDL_QuitSubSystem closes the program's only connection, and the next test's
// SDL_InitSubSystem, a moment later, found no X server and fell back to the offscreen driver.
// The program therefore keeps a connection of its own open from start to end, so that the
// server never resets under it.
#include "tests/platform/linux/video_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// After GoogleTest, whose names Xlib's macros (None, Bool) would take.
#include <X11/Xlib.h>

namespace zelvane::video_session {
namespace {

class KeptXServer : public testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY") != nullptr) {
            display_ = XOpenDisplay(nullptr);
        }
    }
    void TearDown() override {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }

private:
    Display* display_ = nullptr;
};

[[maybe_unused]] testing::Environment* const kKeptXServer =
    testing::AddGlobalTestEnvironment(new KeptXServer);

}  // namespace

void Start() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver();
    ASSERT_TRUE(driver == "x11" || driver == "wayland")
        << "SDL chose the " << driver << " video driver, which shows no window";
}

void Stop() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace zelvane::video_session
