// Closing the window before the first frame has been presented. On Wayland a compositor can
// close a window only once it is mapped, that is once it has committed its black background;
// the program is activated by that picture's frame callback. The close comes either at once
// (before sway has even drawn the window: it waits for the held program to answer the window's
// first configure, up to its transaction timeout of 200 ms) or once sway shows the background
// and has sent the frame callback. Both end the program with status 0, and no fire is shown.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_watch.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

struct Outcome {
    bool raced = false;  // a frame was out before the program could be held
    std::optional<Ending> ending;
    int held_fire_pixels = -1;  // in the window while the program was held
    int held_other_pixels = -1;
    int buffers_after_close = -1;
    std::string standard_error;
};

// Holds the program the moment sway maps its window, lets `settle` pass, asks the window to
// close, and lets the program go on.
Outcome CloseAtOnce(Clock::duration settle) {
    Outcome outcome;
    SwayWatch watch;
    Program program(Logged(ProgramCommand()));
    const bool mapped = watch.WaitForNewWindow(
        program.Pid(), [&] { program.Pause(); }, Timeout());
    // Where sway places the window is known once the window's first transaction is over.
    std::this_thread::sleep_for(settle);
    std::optional<View> view;
    if (mapped) {
        view = watch.WaitForView(kCaption, program.Pid(), Timeout());
    }
    if (!view) {
        outcome.standard_error = program.StandardError();
        return outcome;
    }
    outcome.raced = LogOf(program).BuffersAttached() > 1;
    if (std::optional<Picture> held = watch.Capture(*view)) {
        outcome.held_fire_pixels = CountPixels(*held, IsFireColour);
        outcome.held_other_pixels =
            static_cast<int>(held->pixels.size()) - CountPixels(*held, IsBlack);
    }
    watch.RequestClose(*view);
    std::this_thread::sleep_for(milliseconds(20));
    program.Resume();
    outcome.ending = program.WaitForExit(Timeout());
    const ProtocolLog log = LogOf(program);
    outcome.buffers_after_close = log.CloseReceived() ? log.BuffersAttachedAfterClose() : -1;
    outcome.standard_error = program.StandardError();
    return outcome;
}

void ExpectQuietEnd(Clock::duration settle, bool shown) {
    Outcome outcome;
    for (int attempt = 0; attempt < 5; ++attempt) {
        outcome = CloseAtOnce(settle);
        if (!outcome.raced) {
            break;
        }
    }
    ASSERT_FALSE(outcome.raced) << "the first frame was always out before the program was held";
    ASSERT_TRUE(outcome.ending) << "still running after the close; stderr: "
                                << outcome.standard_error.substr(0, 2000);
    EXPECT_TRUE(outcome.ending->exited) << "killed by signal " << outcome.ending->code;
    EXPECT_EQ(outcome.ending->code, 0);
    // Held, the window shows no fire; once sway draws it, its background: black, all of it.
    EXPECT_EQ(outcome.held_fire_pixels, 0);
    if (shown) {
        EXPECT_EQ(outcome.held_other_pixels, 0) << "the window is not black before its first frame";
    }
    // Let go, it took in the close and attached no buffer after it.
    EXPECT_EQ(outcome.buffers_after_close, 0) << "-1: no close received";
}

TEST(EarlyCloseOnWayland, RightAfterTheWindowIsMappedPresentsNoFrame) {
    ExpectQuietEnd(milliseconds(0), /*shown=*/false);
}

TEST(EarlyCloseOnWayland, WhileTheBlackBackgroundIsShownPresentsNoFrame) {
    ExpectQuietEnd(milliseconds(400), /*shown=*/true);
}

}  // namespace
}  // namespace zelvane::e2e
