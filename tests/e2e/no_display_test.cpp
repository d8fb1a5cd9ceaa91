// Without a display the program cannot show anything: one clear line on standard error and a
// non-zero status, not a crash.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

TEST(NoDisplay, FailsWithOneLineOnStandardError) {
    Program program(ProgramCommand(), /*display=*/false);
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running without a display";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_NE(ending->code, 0);
    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // The line names the cause in words a user can act on, not by a code that says nothing.
    EXPECT_EQ(text.rfind("Zelvane: cannot ", 0), 0u) << text;
    EXPECT_NE(text.find("display"), std::string::npos) << text;
    EXPECT_EQ(text.find("error 0"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelvane::e2e
