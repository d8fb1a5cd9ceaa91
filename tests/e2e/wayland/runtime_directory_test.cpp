// A Wayland display asked for (WAYLAND_DISPLAY set, no DISPLAY) with a runtime directory
// libwayland cannot use: no window can be made, and the program says so in one line of its own,
// with the reason where libwayland gave one, and status 1. libwayland's own "error:
// XDG_RUNTIME_DIR is invalid or not set in the environment." is not printed before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

struct RuntimeDirectory {
    const char* name;
    const char* environment;  // what `env` is given for XDG_RUNTIME_DIR
    bool reason;              // libwayland says why (a directory that is no absolute path)
};

void PrintTo(const RuntimeDirectory& directory, std::ostream* out) {
    *out << directory.name;
}

class BadRuntimeDirectory : public testing::TestWithParam<RuntimeDirectory> {};

TEST_P(BadRuntimeDirectory, EndsTheProgramWithOneLineOfItsOwn) {
    Program program("env -u DISPLAY " + std::string(GetParam().environment) + " " +
                    ProgramCommand());
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with no display it can reach";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("Zelvane: cannot open a display: no X11 or Wayland display answered", 0),
              0u)
        << text;
    const std::string reason = "XDG_RUNTIME_DIR is invalid or not set in the environment";
    EXPECT_EQ(text.find(reason) != std::string::npos, GetParam().reason) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Wayland, BadRuntimeDirectory,
    testing::Values(RuntimeDirectory{"unset", "-u XDG_RUNTIME_DIR", true},
                    RuntimeDirectory{"empty", "XDG_RUNTIME_DIR=", true},
                    RuntimeDirectory{"relative", "XDG_RUNTIME_DIR=run/user", true},
                    RuntimeDirectory{"missing", "XDG_RUNTIME_DIR=/nonexistent/zelvane", false}),
    [](const testing::TestParamInfo<RuntimeDirectory>& directory) {
        return std::string(directory.param.name);
    });

}  // namespace
}  // namespace zelvane::e2e
