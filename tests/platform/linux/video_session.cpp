/*
 * Brings SDL's video up and down for one test at a time; SDL counts the starts, so each one needs
 * its own Stop to end the session.
 */
#include "tests/platform/linux/video_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace zelvane::video_session {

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
