// The compositor killed under the running program: the window has gone with it, which is a
// failure and no close. The program ends with status 1 and one line that says so, as it does
// when it loses its X server. The compositor is a sway of the test's own, so that the suite's
// sway lives on.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/own_sway.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

// libwayland's debug log stamps each of its lines; every other line is the program's own.
std::vector<std::string> OwnLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind("[", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(LostCompositor, EndsTheProgramWithStatusOneAndOneLine) {
    OwnSway sway;
    ASSERT_TRUE(sway.WaitUntilServing(Timeout())) << "our own sway did not start";
    SwayWatch watch(sway.Ipc());
    Program program(Logged("env WAYLAND_DISPLAY=" + sway.Display() + " " + ProgramCommand()));
    ASSERT_TRUE(watch.WaitForView(kCaption, program.Pid(), Timeout())) << program.StandardError();
    // Its black background and two frames of fire: the program is animating.
    ASSERT_TRUE(WaitForBuffers(program, 3, Timeout())) << "no frames presented";

    sway.Kill();
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with its compositor gone";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::vector<std::string> lines = OwnLines(program.StandardError());
    ASSERT_EQ(lines.size(), 1u) << program.StandardError();
    EXPECT_EQ(lines[0].rfind("Zelvane: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("Wayland compositor"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace zelvane::e2e
