// A Wayland display named in the environment that nobody serves, and no X display: one clear
// line on standard error and a non-zero status, as without any display.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

TEST(DeadWaylandDisplay, FailsWithOneLineOnStandardError) {
    Program program("env -u DISPLAY WAYLAND_DISPLAY=zelvane-nobody-listens " + ProgramCommand());
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running without a display";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_NE(ending->code, 0);
    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("display"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelvane::e2e
