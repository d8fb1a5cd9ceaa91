// SDL_VIDEODRIVER may choose one of SDL's drivers that show no window (dummy, offscreen) while
// the display answers: the program ends with status 1, and its line blames the variable, not the
// display.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

// SDL_VIDEODRIVER for the life of one test.
class VideoDriver {
public:
    explicit VideoDriver(const char* value) { setenv("SDL_VIDEODRIVER", value, 1); }
    ~VideoDriver() { unsetenv("SDL_VIDEODRIVER"); }
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;
};

class DriverVariable : public testing::TestWithParam<const char*> {};

TEST_P(DriverVariable, ThatShowsNoWindowIsNamedInTheLine) {
    XWatch watch;  // the display answers, and would see any window
    const VideoDriver driver(GetParam());
    Program program(ProgramCommand());
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with SDL_VIDEODRIVER=" << GetParam();
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("Zelvane: cannot open a display: ", 0), 0u) << text;
    EXPECT_NE(text.find(std::string("SDL_VIDEODRIVER=") + GetParam()), std::string::npos) << text;
    EXPECT_NE(text.find("shows no window"), std::string::npos) << text;
    EXPECT_EQ(text.find("display answered"), std::string::npos) << text;
    watch.Drain();
    EXPECT_TRUE(watch.WindowsCaptioned(kCaption).empty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverVariable, testing::Values("dummy", "offscreen"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace zelvane::e2e
