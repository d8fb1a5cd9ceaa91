// An uncaught run-time error on a Wayland desktop: one line on standard error, and a message
// box titled "Zelvane", which SDL puts up through zenity there; the program waits for it to be
// dismissed and ends with a non-zero status.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

constexpr const char* kMessage =
    "Arithmetic overflow: the window's width of 401000 pixels does not fit in 16 bits (6015000 "
    "twips at the display's resolution of 96 dpi)";

TEST(FaultReportOnWayland, ShowsTheErrorInABoxAndOnStandardErrorThenFails) {
    SwayWatch watch;
    Program program(FaultProgramCommand());
    const Clock::time_point deadline = Clock::now() + Timeout();
    while (program.StandardError().find(kMessage) == std::string::npos && Clock::now() < deadline &&
           program.Running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(program.StandardError().find(kMessage), std::string::npos)
        << "stderr: " << program.StandardError();
    // The program's own window is gone by now; the window with the title left is the box.
    std::optional<View> box = watch.WaitForView(kCaption, 0, Timeout());
    ASSERT_TRUE(box) << "no message box; stderr: " << program.StandardError();
    EXPECT_NE(box->pid, program.Pid());
    // The box waits for the user.
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(300)));

    std::optional<Ending> ending;
    while (!ending && Clock::now() < deadline + Timeout()) {
        for (const View& view : watch.Views(kCaption)) {
            watch.RequestClose(view);
        }
        ending = program.WaitForExit(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(ending) << "still running after the box was dismissed";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_NE(ending->code, 0);

    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(kMessage), std::string::npos) << text;
}

}  // namespace
}  // namespace zelvane::e2e
