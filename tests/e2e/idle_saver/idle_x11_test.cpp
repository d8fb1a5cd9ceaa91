// zelvane-saver on the suite's X server, beyond the saver contract: two RandR monitors of
// different sizes (xrandr --setmonitor), each covered above another program's window with the
// fire on its own bottom edge and ended by a key or a move through the server (xdotool), not by
// jitter; a grab another client holds for a moment, and one it holds for good; and its command
// line, bad or asking for help, and no display at all.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/saver/cell_size.h"
#include "tests/e2e/cell_picture.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kEndWithin{200};
constexpr milliseconds kHold{400};

const std::string kSaver = std::string("env -u WAYLAND_DISPLAY ") + ZELVANE_E2E_SAVER;

bool Succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

struct Area {
    int x;
    int y;
    int width;
    int height;
};

Picture Crop(const Picture& picture, const Area& area) {
    Picture part;
    part.width = area.width;
    part.height = area.height;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            part.pixels.push_back(picture.At(x, y));
        }
    }
    return part;
}

// Two monitors side by side, of different heights (the fire must stand on each one's bottom
// edge, not the screen's), set on the suite's server for a test and taken off after it.
class IdleSaverTwoMonitors : public testing::Test {
protected:
    static constexpr Area kLeft{0, 0, 640, 480};
    static constexpr Area kRight{640, 0, 384, 600};

    void SetUp() override {
        for (const char* tool : {"xrandr", "xdotool", "xmessage"}) {
            ASSERT_TRUE(Succeeds(std::string("command -v ") + tool))
                << "no " << tool << ": run scripts/install-deps.sh --tests";
        }
        const auto [width, height] = *x_.Size(x_.Root());
        ASSERT_GE(width, 1024);
        ASSERT_GE(height, 600);
        // The server's one output becomes the left monitor; the right one has none.
        ASSERT_TRUE(Succeeds("xrandr --setmonitor zelvane-left 640/160x480/120+0+0 screen"));
        ASSERT_TRUE(Succeeds("xrandr --setmonitor zelvane-right 384/100x600/160+640+0 none"));
        left_window_.emplace("xmessage -title zelvane-left-window -geometry 200x80+40+40 left");
        right_window_.emplace("xmessage -title zelvane-right-window -geometry 200x80+700+40 right");
        for (const char* name : {"zelvane-left-window", "zelvane-right-window"}) {
            ASSERT_TRUE(Succeeds(
                std::string("timeout 20 xdotool search --sync --onlyvisible --name ") + name));
        }
        PlacePointer(320, 240);
    }

    void TearDown() override {
        saver_.reset();
        left_window_.reset();
        right_window_.reset();
        Succeeds("xrandr --delmonitor zelvane-left");
        Succeeds("xrandr --delmonitor zelvane-right");
        XClearWindow(x_.Get(), x_.Root());
        XSync(x_.Get(), False);
    }

    // Waits until both monitors show a running fire in whole cells standing on their bottom
    // edges, above the windows under them.
    void ExpectBothCovered() {
        for (const Area& monitor : {kLeft, kRight}) {
            SCOPED_TRACE("the monitor at " + std::to_string(monitor.x) + " of " +
                         std::to_string(monitor.width) + " x " + std::to_string(monitor.height));
            std::optional<Picture> earlier;
            std::string last = "no picture";
            const bool covered = WaitUntil(
                [&] {
                    const std::optional<Picture> screen = x_.Grab(x_.Root());
                    if (!screen) {
                        return false;
                    }
                    const Picture picture = Crop(*screen, monitor);
                    if (!BottomLit(picture, kDefaultCellSize)) {
                        last = "its bottom row of cells not lit";
                        return false;
                    }
                    if (!CellField(picture, kDefaultCellSize)) {
                        last = "not in whole cells on its bottom edge: " +
                               FirstBrokenCell(picture, kDefaultCellSize);
                        return false;
                    }
                    const bool moving = earlier && !SamePixels(*earlier, picture);
                    earlier = picture;
                    last = "a still picture";
                    return moving;
                },
                StartTimeout(),
                [](Clock::time_point) { std::this_thread::sleep_for(milliseconds(50)); });
            EXPECT_TRUE(covered) << "the last picture: " << last << "; the saver said "
                                 << saver_->StandardError();
            if (covered) {
                ExpectRisingFire(*CellField(*earlier, kDefaultCellSize));
            }
        }
    }

    void ExpectEndsWithin(const char* what, Clock::time_point sent) {
        const std::optional<Ending> ending = saver_->WaitForExit(StartTimeout());
        ASSERT_TRUE(ending) << "still running after " << what;
        EXPECT_TRUE(ending->exited);
        EXPECT_EQ(ending->code, 0);
        EXPECT_LE(saver_->Ended() - sent, kEndWithin)
            << "ended " << (saver_->Ended() - sent) / milliseconds(1) << " ms after " << what;
        EXPECT_EQ(saver_->StandardError(), "");
    }

    void PlacePointer(int x, int y) {
        ::Window root = 0;
        ::Window child = 0;
        int at_x = 0;
        int at_y = 0;
        int window_x = 0;
        int window_y = 0;
        unsigned buttons = 0;
        XQueryPointer(x_.Get(), x_.Root(), &root, &child, &at_x, &at_y, &window_x, &window_y,
                      &buttons);
        if (at_x != x || at_y != y) {
            ASSERT_TRUE(Succeeds("xdotool mousemove --sync " + std::to_string(x) + " " +
                                 std::to_string(y)));
        }
    }

    XSide x_;
    std::optional<Program> left_window_;
    std::optional<Program> right_window_;
    std::optional<Program> saver_;
};

TEST_F(IdleSaverTwoMonitors, EachIsCoveredAboveItsWindowAndAKeyEndsIt) {
    saver_.emplace(kSaver);
    ExpectBothCovered();
    const auto sent = Clock::now();
    ASSERT_TRUE(Succeeds("xdotool key a"));
    ExpectEndsWithin("a key", sent);
}

TEST_F(IdleSaverTwoMonitors, JitterLeavesItRunningAndAMoveOntoTheOtherMonitorEndsIt) {
    saver_.emplace(kSaver);
    ExpectBothCovered();
    for (const auto& [dx, dy] : {std::pair{4, 0}, {-4, 4}, {0, -4}, {4, 4}, {0, 0}}) {
        PlacePointer(320 + dx, 240 + dy);
        ASSERT_FALSE(WaitUntil([this] { return !saver_->Running(); }, kHold))
            << "ended at a jitter of " << dx << ", " << dy;
    }
    const auto sent = Clock::now();
    PlacePointer(800, 100);
    ExpectEndsWithin("a move onto the right monitor", sent);
}

// Another client holds the keyboard as the saver starts: the saver waits for it a moment, and
// gives up with one line, status 1, when it is held for good, its windows gone with it.
class IdleSaverHeldGrab : public testing::Test {
protected:
    void Hold() {
        ASSERT_EQ(
            XGrabKeyboard(x_.Get(), x_.Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
        XSync(x_.Get(), False);
    }
    void Release() {
        XUngrabKeyboard(x_.Get(), CurrentTime);
        XSync(x_.Get(), False);
    }
    XSide x_;
};

TEST_F(IdleSaverHeldGrab, AGrabLetGoWithinAMomentIsTaken) {
    Hold();
    Program saver(kSaver);
    const auto [width, height] = *x_.Size(x_.Root());
    ASSERT_TRUE(x_.WaitForFire(x_.Root(), width, height, kDefaultCellSize, StartTimeout()));
    std::this_thread::sleep_for(milliseconds(300));
    Release();
    ASSERT_FALSE(WaitUntil([&] { return !saver.Running(); }, milliseconds(1500)))
        << saver.StandardError();
    ASSERT_TRUE(Succeeds("xdotool key a"));
    const std::optional<Ending> ending = saver.WaitForExit(StartTimeout());
    ASSERT_TRUE(ending) << "a key did not reach the saver";
    EXPECT_EQ(ending->code, 0);
}

TEST_F(IdleSaverHeldGrab, AGrabHeldForGoodEndsItWithOneLine) {
    Hold();
    Program saver(kSaver);
    const std::optional<Ending> ending = saver.WaitForExit(StartTimeout());
    Release();
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->exited);
    EXPECT_EQ(ending->code, 1);
    EXPECT_EQ(saver.StandardError(),
              "Zelvane: another program holds the keyboard, so the saver could not take it and "
              "would not see the first touch\n");
    EXPECT_LT(saver.Ended() - saver.Started(), milliseconds(3000));
}

// The command line, which needs no display: bad ones are refused with the usage, status 2.
TEST(IdleSaverCommand, SaysWhatIsWrongWithTheUsageOrThatNoDisplayAnswers) {
    const std::string usage = "usage: zelvane-saver [--cell-size N] [--background] [--help]";
    const struct {
        const char* arguments;
        bool display;
        int status;
        std::string said;
    } cases[] = {
        {" --cell-size 9", true, 2,
         "zelvane-saver: the cell size must be from 1 to 8, not 9; " + usage + "\n"},
        {" --cell-size", true, 2, "zelvane-saver: --cell-size needs a value; " + usage + "\n"},
        {" --root", true, 2, "zelvane-saver: unknown option '--root'; " + usage + "\n"},
        {" now", true, 2, "zelvane-saver: unexpected argument 'now'; " + usage + "\n"},
        {" --help", false, 0, ""},
        {"", false, 1,
         "Zelvane: cannot open a display: no Wayland compositor (WAYLAND_DISPLAY is not set) and "
         "no X server (DISPLAY is not set)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("zelvane-saver") + c.arguments);
        Program saver(ZELVANE_E2E_SAVER + std::string(c.arguments), c.display);
        const std::optional<Ending> ending = saver.WaitForExit(StartTimeout());
        ASSERT_TRUE(ending);
        EXPECT_TRUE(ending->exited);
        EXPECT_EQ(ending->code, c.status);
        EXPECT_EQ(saver.StandardError(), c.said);
    }
}

}  // namespace
}  // namespace zelvane::e2e
