// Without a display the program cannot show anything: one clear line on standard error and a
// non-zero status, not a crash. The same when the environment names a display that nobody
// serves (a display lost, or a session's variable left behind), X or Wayland.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

TEST(NoDisplay, FailsWithOneLineOnStandardError) {
    const struct {
        const char* name;
        const char* environment;
    } cases[] = {
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY"},
        {"a Wayland display nobody serves",
         "env -u DISPLAY WAYLAND_DISPLAY=zelvane-nobody-listens"},
        {"an X display nobody serves", "env -u WAYLAND_DISPLAY DISPLAY=:4093"},
    };
    // A session's runtime directory, as every logged-in user has one: without it libwayland
    // says so on standard error before the program can say anything.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string session =
        std::string(" XDG_RUNTIME_DIR=") + (runtime != nullptr ? runtime : "/tmp") + " ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(c.environment + session + ProgramCommand());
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
}

}  // namespace
}  // namespace zelvane::e2e
