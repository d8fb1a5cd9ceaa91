// An uncaught run-time error reaches the runtime, which says so in one line, in a message box
// captioned "Zelvane" and on standard error, and ends the program with a non-zero status.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

constexpr const char* kMessage = "Arithmetic overflow: 401000 does not fit in 16 bits";

TEST(FaultReport, ShowsTheErrorInABoxAndOnStandardErrorThenFails) {
    XWatch watch;
    Program program(FaultProgramCommand());
    ASSERT_TRUE(watch.WaitUntil(
        [&] { return program.StandardError().find(kMessage) != std::string::npos; }, Timeout()))
        << "stderr: " << program.StandardError();
    // The program's own window is gone by now; the one captioned window left is the box.
    std::optional<Window> box = watch.WaitForWindow(kCaption, Timeout());
    ASSERT_TRUE(box) << "no message box";
    // The box waits for the user.
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(300)));

    // Dismissed as a window manager would. Under Wine the program's own window can still look
    // mapped for a moment after it has gone, so every window with the caption is asked to close,
    // again each half second, until the program ends.
    std::optional<Ending> ending;
    const auto deadline = std::chrono::steady_clock::now() + Timeout();
    while (!ending && std::chrono::steady_clock::now() < deadline) {
        for (Window window : watch.WindowsCaptioned(kCaption)) {
            watch.RequestClose(window);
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
