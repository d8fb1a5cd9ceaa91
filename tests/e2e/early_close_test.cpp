// Closing the window before the first frame has been presented: the Unload that arrives inside
// the first frame's (or the start-up's) event pumps ends the program, and nothing is drawn.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

struct Outcome {
    bool raced = false;  // a frame was out before the close could be put in its way
    std::optional<Ending> ending;
    std::size_t frames = 0;
    int fire_pixels = 0;
    std::string standard_error;
};

// Fire in the window's contents, as they are or as they last were.
int FirePixels(XWatch& watch, Window window) {
    std::optional<Picture> contents = watch.LastContents(window);
    return contents ? CountPixels(*contents, IsFireColour) : 0;
}

// Holds the program still as soon as its window is there (created, or shown), puts the close
// request in its queue, and lets it go on.
Outcome CloseAtOnce(bool shown) {
    Outcome outcome;
    XWatch watch;
    Program program(ProgramCommand());
    std::optional<Window> window = watch.WaitForWindow(kCaption, Timeout(), /*mapped=*/false);
    if (!window) {
        outcome.standard_error = program.StandardError();
        return outcome;
    }
    if (shown) {
        watch.WaitForShow(
            *window, [&] { program.Pause(); }, Timeout());
    } else {
        program.Pause();
    }
    // Whatever the program sent before it stopped reaches the server now; if a frame is among
    // it, this run cannot tell anything. The window's contents tell, not its damage: a window
    // manager's framing and mapping paint the background more than once. A program stopped in
    // its frame delay has presented a frame too, which may not have reached the server: Wine
    // sends a window's drawing only when the program next asks for its messages, after the
    // delay, in the same call that brings it the close.
    // And a program meant to be held before its window is shown may have shown it, and drawn,
    // before the stop took hold: the harness learns of a new window a little late.
    watch.WaitUntil([] { return false; }, milliseconds(50));
    outcome.raced = program.PausedInSleep() || FirePixels(watch, *window) > 0 ||
                    (!shown && watch.WasShown(*window));
    watch.RequestClose(*window);
    watch.WaitUntil([] { return false; }, milliseconds(20));
    program.Resume();
    outcome.ending = program.WaitForExit(Timeout());
    watch.WaitForDestroyed(*window, Timeout());
    outcome.frames = watch.Frames(*window).size();
    outcome.fire_pixels = FirePixels(watch, *window);
    outcome.standard_error = program.StandardError();
    return outcome;
}

void ExpectQuietEnd(bool shown) {
    Outcome outcome;
    for (int attempt = 0; attempt < 5; ++attempt) {
        outcome = CloseAtOnce(shown);
        if (!outcome.raced) {
            break;
        }
    }
    ASSERT_FALSE(outcome.raced) << "the first frame was always out before the close";
    ASSERT_TRUE(outcome.ending) << "still running after the close; stderr: "
                                << outcome.standard_error;
    EXPECT_TRUE(outcome.ending->exited) << "killed by signal " << outcome.ending->code;
    EXPECT_EQ(outcome.ending->code, 0) << outcome.standard_error;
    // The window's last contents tell whether a frame got out; damage alone cannot, since a
    // runtime may paint the background itself (Wine does).
    EXPECT_EQ(outcome.fire_pixels, 0)
        << "fire in the window's last contents; damage bursts: " << outcome.frames;
}

TEST(EarlyClose, RightAfterTheWindowAppearsPresentsNoFrame) {
    ExpectQuietEnd(true);
}

TEST(EarlyClose, BeforeTheWindowIsShownPresentsNoFrame) {
    ExpectQuietEnd(false);
}

}  // namespace
}  // namespace zelvane::e2e
