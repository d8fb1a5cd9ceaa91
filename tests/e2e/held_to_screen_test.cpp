// A desktop whose resolution makes the window larger than the screen (Xft.dpi 1000 asks for
// 4177 x 1167 pixels on the test server's 1024 x 768 screen): the window, frame and all, is held
// to the work area, as Windows holds it, so that its caption and close box stay on the screen;
// the fire fills the client area that is left, and the close ends the program. X11 only: Wine
// takes its resolution from its own registry.
#include <gtest/gtest.h>
// After GoogleTest, whose templates Xlib's macros (None, Bool) would break.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/published_dpi.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

struct Rect {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
};

// The 32-bit items of a root or window property, or none.
std::vector<long> Cardinals(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        format == 32 && data != nullptr) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

// The current desktop's work area, where one is published; else the screen.
Rect WorkArea(Display* display) {
    const Window root = DefaultRootWindow(display);
    const std::vector<long> areas = Cardinals(display, root, "_NET_WORKAREA");
    const std::vector<long> current = Cardinals(display, root, "_NET_CURRENT_DESKTOP");
    const std::size_t at = current.empty() ? 0 : 4 * static_cast<std::size_t>(current[0]);
    if (areas.size() >= at + 4) {
        return Rect{areas[at], areas[at + 1], areas[at + 2], areas[at + 3]};
    }
    return Rect{0, 0, DisplayWidth(display, DefaultScreen(display)),
                DisplayHeight(display, DefaultScreen(display))};
}

// The window with the frame its window manager says it has put around it, on the root.
std::optional<Rect> Outer(Display* display, Window window) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    Window child = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) == 0 ||
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) == 0) {
        return std::nullopt;
    }
    std::vector<long> frame = Cardinals(display, window, "_NET_FRAME_EXTENTS");
    frame.resize(4, 0);  // left, right, top, bottom; none without a window manager
    return Rect{x - frame[0], y - frame[2], long{width} + frame[0] + frame[1],
                long{height} + frame[2] + frame[3]};
}

class WindowLargerThanTheScreen : public testing::Test {
protected:
    void SetUp() override {
        std::optional<Window> found = watch_.WaitForWindow(kCaption, Timeout());
        ASSERT_TRUE(found) << "no window captioned Zelvane; stderr: " << program_.StandardError();
        window_ = *found;
        ASSERT_TRUE(watch_.WaitForFrames(window_, 2, Timeout())) << "no frames presented";
    }

    // The resolution before the program, which must find it when it starts; the desktop gets
    // its own back once the program has gone.
    XWatch watch_;
    PublishedDpi desktop_{1000};
    Program program_{ProgramCommand()};
    Window window_ = 0;
};

TEST_F(WindowLargerThanTheScreen, IsHeldToTheWorkAreaShowsTheFireAndCloses) {
    // Wider and taller than the area: the whole window is the area, caption and close box in it.
    const Rect area = WorkArea(desktop_.Connection());
    const std::optional<Rect> outer = Outer(desktop_.Connection(), window_);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->x, area.x);
    EXPECT_EQ(outer->y, area.y);
    EXPECT_EQ(outer->width, area.width);
    EXPECT_EQ(outer->height, area.height);

    const std::optional<std::pair<int, int>> client = watch_.ClientSize(window_);
    ASSERT_TRUE(client);
    std::optional<Picture> picture = watch_.Capture(window_);
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::make_pair(picture->width, picture->height), *client);
    ExpectRisingFire(*picture);

    watch_.RequestClose(window_);
    std::optional<Ending> ending = program_.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after the close";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 0) << program_.StandardError();
    EXPECT_TRUE(watch_.WaitForDestroyed(window_, Timeout()));
}

}  // namespace
}  // namespace zelvane::e2e
