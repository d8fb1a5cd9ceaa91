// The hack under the real XScreenSaver daemon (xscreensaver.sh sets it up): activated, its fire
// fills the screen; deactivated, the hack ends within a second, with status 0. Twice, so that the
// second activation meets a daemon that has already run and stopped the hack once.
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

#include "tests/e2e/fire_picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/xscreensaver/cell_picture.h"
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
    ASSERT_NE(ended, nullptr) << "run through tests/e2e/xscreensaver/xscreensaver.sh";
    XSide x;
    const std::pair<int, int> screen = *x.Size(x.Root());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("activation " + std::to_string(round));
        std::remove(ended);
        Command("xscreensaver-command -activate");
        const std::optional<Picture> field =
            x.WaitForFire(x.Root(), screen.first, screen.second, kDefaultCell, seconds(10));
        ASSERT_TRUE(field) << "no fire on the screen";
        EXPECT_EQ(field->width, screen.first / kDefaultCell);
        EXPECT_EQ(field->height, screen.second / kDefaultCell);
        ExpectRisingFire(*field);

        const Clock::time_point asked = Clock::now();
        Command("xscreensaver-command -deactivate");
        const std::optional<int> status = WaitForEnd(ended, asked + seconds(1));
        ASSERT_TRUE(status) << "the hack still ran a second after the deactivation";
        EXPECT_EQ(*status, 0);
    }
}

}  // namespace
}  // namespace zelvane::e2e
