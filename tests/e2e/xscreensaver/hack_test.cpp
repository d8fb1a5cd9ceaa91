// The XScreenSaver hack on the test command's X server: on the root and on XScreenSaver's virtual
// root, in a window of its own that the user resizes and closes; the stop signals; every bad
// input. A window the harness made, resized and destroyed, is the saver contract suite's
// (tests/e2e/saver_contract/).
// GoogleTest before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"
#include "tests/e2e/xscreensaver/hack_command.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

constexpr int kDefaultCell = 5;

// The harness stays connected from the first test to the last, so that a bare server does not
// reset between two tests when the hack and the test's own connections have gone.
class KeptXServer : public testing::Environment {
public:
    void SetUp() override { kept_ = std::make_unique<XSide>(); }
    void TearDown() override { kept_.reset(); }

private:
    std::unique_ptr<XSide> kept_;
};

[[maybe_unused]] testing::Environment* const kKept =
    testing::AddGlobalTestEnvironment(new KeptXServer);
constexpr const char* kUsage =
    "usage: zelvane [--root | --window | --window-id ID] [--cell-size N] [--fps] [--display D] "
    "[--help]";

void ExpectEndedWell(Program& program, Clock::duration within) {
    const std::optional<Ending> ending = program.WaitForExit(within + Timeout());
    ASSERT_TRUE(ending) << "the hack did not end";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 0) << program.StandardError();
    EXPECT_EQ(program.StandardError(), "");
    ExpectNoSegmentLeft(program);
}

Clock::time_point Signal(Program& program, int number) {
    const Clock::time_point sent = Clock::now();
    kill(program.Pid(), number);
    return sent;
}

// A window smaller than one cell shows no fire, so no drawing fails when it goes: only the
// window's destruction tells the hack. Also one that grows into cells and then goes.
TEST(Hack, EndsWhenAWindowSmallerThanACellIsDestroyed) {
    XSide x;
    for (const bool grows : {false, true}) {
        SCOPED_TRACE(grows ? "grown to 200 x 150 first" : "4 x 4");
        const ::Window window = x.MakeWindow(4, 4);
        Program hack(HackCommand() + " --window-id " + Hex(window));
        // It runs, waiting for a size that holds a cell.
        std::this_thread::sleep_for(milliseconds(300));
        ASSERT_TRUE(hack.Running()) << hack.StandardError();
        if (grows) {
            XResizeWindow(x.Get(), window, 200, 150);
            XSync(x.Get(), False);
            ASSERT_TRUE(x.WaitForFire(window, 200, 150, kDefaultCell, Timeout()));
            XResizeWindow(x.Get(), window, 3, 3);
            XSync(x.Get(), False);
            std::this_thread::sleep_for(milliseconds(300));
        }
        XDestroyWindow(x.Get(), window);
        XSync(x.Get(), False);
        ExpectEndedWell(hack, milliseconds(1000));
    }
}

TEST(Hack, DrawsOnTheRootAndStopsAtSigterm) {
    XSide x;
    const std::pair<int, int> screen = *x.Size(x.Root());
    Program hack(HackCommand() + " --root");
    std::optional<Picture> field =
        x.WaitForFire(x.Root(), screen.first, screen.second, kDefaultCell, Timeout());
    ASSERT_TRUE(field) << hack.StandardError();
    EXPECT_EQ(field->width, screen.first / kDefaultCell);
    ExpectRisingFire(*field);
    const Clock::time_point sent = Signal(hack, SIGTERM);
    ExpectEndedWell(hack, milliseconds(200));
    EXPECT_LT(hack.Ended() - sent, milliseconds(200));
    // Nothing is drawn once it has ended.
    const std::optional<Picture> last = x.Grab(x.Root());
    std::this_thread::sleep_for(milliseconds(300));
    const std::optional<Picture> later = x.Grab(x.Root());
    ASSERT_TRUE(last && later);
    EXPECT_TRUE(SamePixels(*last, *later));
    XClearWindow(x.Get(), x.Root());
    XSync(x.Get(), False);
}

// XScreenSaver starts a `--root` hack with its own window, which covers the root, in
// XSCREENSAVER_WINDOW; with no option at all the variable names the window as well. (A window
// of its own smaller than the screen scales the cells down, and cells of 1 stay 1.)
TEST(Hack, TakesTheWindowXScreenSaverNames) {
    XSide x;
    for (const char* options : {" --root --cell-size 1", " --cell-size 1"}) {
        SCOPED_TRACE(options);
        const ::Window window = x.MakeWindow(300, 200);
        Program hack("env XSCREENSAVER_WINDOW=" + Hex(window) + " " + HackCommand() + options);
        const std::optional<Picture> field = x.WaitForFire(window, 300, 200, 1, Timeout());
        ASSERT_TRUE(field) << hack.StandardError();
        ExpectRisingFire(*field);
        Signal(hack, SIGINT);
        ExpectEndedWell(hack, milliseconds(200));
        XDestroyWindow(x.Get(), window);
    }
}

TEST(Hack, OwnWindowIsCaptionedResizedAndClosed) {
    XWatch watch;
    XSide x;
    Program hack(HackCommand() + " --window --cell-size 3");
    const std::optional<Window> window = watch.WaitForWindow(kCaption, Timeout());
    ASSERT_TRUE(window) << hack.StandardError();
    const std::pair<int, int> size = *x.Size(*window);
    EXPECT_TRUE(x.WaitForFire(*window, size.first, size.second, 3, Timeout()));
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(x.Get(), *window, &hints, &supplied) != 0 &&
        (hints.flags & PMinSize) != 0 && (hints.flags & PMaxSize) != 0) {
        EXPECT_FALSE(hints.min_width == hints.max_width && hints.min_height == hints.max_height)
            << "the window is held to one size";
    }
    XResizeWindow(x.Get(), *window, 334, 350);
    XSync(x.Get(), False);
    const std::optional<Picture> field = x.WaitForFire(*window, 334, 350, 3, Timeout());
    ASSERT_TRUE(field) << "no fire at the new size";
    ExpectRisingFire(*field);
    watch.RequestClose(*window);
    ExpectEndedWell(hack, milliseconds(1000));
    EXPECT_TRUE(watch.WaitForDestroyed(*window, Timeout()));
}

// The end within 200 ms of either signal, wherever in its frame the hack is when it comes; at
// cell size 1 a frame is the most work.
TEST(Hack, EndsWithinTwoHundredMillisecondsOfEitherStopSignal) {
    XSide x;
    const ::Window window = x.MakeWindow(640, 480);
    for (int signal_number : {SIGTERM, SIGINT}) {
        for (int delay : {0, 37, 71, 113}) {
            SCOPED_TRACE(std::to_string(signal_number) + " after " + std::to_string(delay));
            Program hack(HackCommand() + " --window-id " + Hex(window) + " --cell-size 1");
            ASSERT_TRUE(x.WaitForFire(window, 640, 480, 1, Timeout())) << hack.StandardError();
            std::this_thread::sleep_for(milliseconds(delay));
            const Clock::time_point sent = Signal(hack, signal_number);
            ExpectEndedWell(hack, milliseconds(200));
            EXPECT_LT(hack.Ended() - sent, milliseconds(200));
            XClearWindow(x.Get(), window);
            XSync(x.Get(), False);
        }
    }
}

struct BadCase {
    std::string arguments;
    std::string says;
    int status;
};

TEST(Hack, RefusesBadInputWithOneLineAndLeavesNoWindow) {
    XWatch watch;
    XSide x;
    const ::Window gone = x.MakeWindow(50, 50);
    XDestroyWindow(x.Get(), gone);
    XSync(x.Get(), False);
    const BadCase cases[] = {
        {" --fullscreen", "unknown option '--fullscreen'", 2},
        {" -root extra", "unexpected argument 'extra'", 2},
        {" --cell-size five", "'five' is not a cell size", 2},
        {" --cell-size 0", "the cell size must be from 1 to 8, not 0", 2},
        {" --cell-size 9", "the cell size must be from 1 to 8, not 9", 2},
        {" --window-id", "--window-id needs a value", 2},
        {" --window-id 0x", "'0x' is not a window id", 2},
        {" --window-id " + Hex(gone), "window " + Hex(gone) + " does not exist", 2},
        {" -window-id " + std::to_string(gone),
         "window " + std::to_string(gone) + " (" + Hex(gone) + ") does not exist", 2},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        Program hack(HackCommand() + c.arguments);
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        ASSERT_TRUE(ending);
        EXPECT_TRUE(ending->exited);
        EXPECT_EQ(ending->code, c.status);
        EXPECT_EQ(hack.StandardError(), "zelvane: " + c.says + "; " + kUsage + "\n");
    }
    // XScreenSaver's variable, named wrong, is as bad as the option.
    Program named("env XSCREENSAVER_WINDOW=" + Hex(gone) + " " + HackCommand());
    const std::optional<Ending> ending = named.WaitForExit(Timeout());
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->code, 2);
    EXPECT_EQ(named.StandardError(), "zelvane: window " + Hex(gone) +
                                         " (XSCREENSAVER_WINDOW) does not exist; " + kUsage + "\n");
    watch.Drain();
    EXPECT_TRUE(watch.WindowsCaptioned(kCaption).empty()) << "a window was left behind";
}

TEST(Hack, WithoutAnXDisplaySaysSo) {
    Program hack(HackCommand(), /*display=*/false);
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->exited);
    EXPECT_EQ(ending->code, 1);
    EXPECT_EQ(hack.StandardError(), "zelvane: no X display to draw on: DISPLAY is not set\n");
}

TEST(Hack, HelpIsTheUsage) {
    Program hack(HackCommand() + " --help");
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->code, 0);
    EXPECT_EQ(hack.StandardError(), "");
}

}  // namespace
}  // namespace zelvane::e2e
