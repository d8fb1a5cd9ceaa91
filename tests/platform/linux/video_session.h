// SDL's video for the tests that open windows on the real display, each test a session of its
// own (SDL_InitSubSystem .. SDL_QuitSubSystem), all in one process.
#pragma once

namespace zelvane::video_session {

// Starts SDL's video, and fails the test unless SDL chose a driver that shows windows (x11 or
// wayland): with no display it would fall back to one that shows nothing, and a test waiting
// for the window's first exposure would only time out.
void Start();
void Stop();

}  // namespace zelvane::video_session
