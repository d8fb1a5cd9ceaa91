// The harness's side of the X display for the hack's tests: windows it makes for the hack to
// draw into, their sizes, and their pictures as the screen shows them.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

// A window id as XScreenSaver writes one.
std::string Hex(::Window window);

// How many System V shared-memory segments that process `creator` made from second `from` to
// second `to` (the clock's time) are still there. The times tell its segments from those of
// other processes that had the same pid before or after it: other programs leave segments
// behind for good, and pids come round again.
int SharedSegmentsMadeBy(pid_t creator, std::time_t from, std::time_t to);

class XSide {
public:
    // Opens `display` ($DISPLAY when null); throws std::runtime_error without one.
    explicit XSide(const char* display = nullptr);
    ~XSide();
    XSide(const XSide&) = delete;
    XSide& operator=(const XSide&) = delete;

    Display* Get() const { return display_; }
    ::Window Root() const { return DefaultRootWindow(display_); }

    // A mapped window, black, that no window manager moves or resizes.
    ::Window MakeWindow(int width, int height);
    std::optional<std::pair<int, int>> Size(::Window window);
    // The window's picture, children and all, as the screen shows it, each channel read from
    // the window's visual at whatever depth it has.
    std::optional<Picture> Grab(::Window window);
    // Waits (up to `timeout`) until the window shows a fire in cells of `cell` at `width` x
    // `height`, drawn by a run at that size, and returns its field.
    std::optional<Picture> WaitForFire(::Window window, int width, int height, int cell,
                                       std::chrono::steady_clock::duration timeout);

private:
    Display* display_;
};

}  // namespace zelvane::e2e
