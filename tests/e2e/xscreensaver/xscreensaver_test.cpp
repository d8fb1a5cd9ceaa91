// The hack under the real XScreenSaver daemon (xscreensaver.sh sets it up): activated, its fire
// fills the screen; deactivated, the hack ends within a second of the daemon's stop signal, with
// status 0. Twice, so that the second activation meets a daemon that has already run and stopped
// the hack once.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kDefaultCell = 5;

void Command(const std::string& command) {
    Program program(command);
    const std::optional<Ending> ending = program.WaitForExit(seconds(10));
    ASSERT_TRUE(ending) << command << " did not end";
    ASSERT_EQ(ending->code, 0) << command << ": " << program.StandardError();
}

// What the daemon says of the screen: "... screen blanked since ..." or "... non-blanked ...".
std::string DaemonState() {
    std::string said;
    if (FILE* pipe = popen("xscreensaver-command -time 2>&1", "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            said += buffer;
        }
        pclose(pipe);
    }
    return said;
}

// Asks the daemon to blank the screen until it says it has. A daemon that has only just started
// may let the first request go unheeded, answered and never acted on (once in ten soak runs: its
// log shows no activation at all); one that says it blanked must show the hack's fire.
void Activate() {
    const Clock::time_point deadline = Clock::now() + seconds(10);
    do {
        Command("xscreensaver-command -activate");
        for (int poll = 0; poll < 20; ++poll) {
            const std::string state = DaemonState();
            if (state.find(" blanked") != std::string::npos) {
                return;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
    } while (Clock::now() < deadline);
    FAIL() << "the daemon never blanked the screen: " << DaemonState();
}

// When the wrapper noted a stop signal for the hack, as this side saw it; none by the deadline.
std::optional<Clock::time_point> WaitForStop(const std::string& path, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        if (std::ifstream(path)) {
            return Clock::now();
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return std::nullopt;
}

// The status the wrapper wrote when the hack ended, once it has.
std::optional<int> WaitForEnd(const std::string& path, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        std::ifstream file(path);
        int status = -1;
        if (file >> status) {
            return status;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return std::nullopt;
}

TEST(XScreenSaver, ActivationShowsTheFireAndDeactivationEndsTheHack) {
    const char* ended = std::getenv("ZELVANE_E2E_HACK_ENDED");
    const char* stopped = std::getenv("ZELVANE_E2E_HACK_STOPPED");
    ASSERT_TRUE(ended != nullptr && stopped != nullptr)
        << "run through tests/e2e/xscreensaver/xscreensaver.sh";
    XSide x;
    const std::pair<int, int> screen = *x.Size(x.Root());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("activation " + std::to_string(round));
        std::remove(ended);
        std::remove(stopped);
        Activate();
        const std::optional<Picture> field =
            x.WaitForFire(x.Root(), screen.first, screen.second, kDefaultCell, seconds(10));
        ASSERT_TRUE(field) << "no fire on the screen";
        EXPECT_EQ(field->width, screen.first / kDefaultCell);
        EXPECT_EQ(field->height, screen.second / kDefaultCell);
        ExpectRisingFire(*field);
        // The daemon may show its picture of the screen as it was, the last round's fire: the
        // hack runs once the fire moves.
        std::optional<Picture> moved;
        for (const Clock::time_point until = Clock::now() + seconds(5);
             Clock::now() < until && !(moved && !SamePixels(*moved, *field));) {
            moved = x.WaitForFire(x.Root(), screen.first, screen.second, kDefaultCell, seconds(1));
        }
        ASSERT_TRUE(moved && !SamePixels(*moved, *field)) << "the fire on the screen never moved";

        // XScreenSaver 6's xscreensaver-gfx, which runs the hack and passes the stop on, now and
        // then takes about 5 s to act on its own SIGTERM: the time is the hack's from the signal.
        const Clock::time_point asked = Clock::now();
        Command("xscreensaver-command -deactivate");
        const std::optional<Clock::time_point> signalled =
            WaitForStop(stopped, asked + seconds(15));
        ASSERT_TRUE(signalled) << "XScreenSaver never passed the deactivation on to the hack";
        const std::optional<int> status = WaitForEnd(ended, *signalled + seconds(1));
        ASSERT_TRUE(status) << "the hack still ran a second after XScreenSaver stopped it";
        EXPECT_EQ(*status, 0);
    }
}

}  // namespace
}  // namespace zelvane::e2e
