// Another program destroys the window under the running program (as `xdotool windowclose` or
// `xkill -id` on a client window does): the window has gone without the user's close, which is
// a failure, said in one line of the program's own with status 1, never in Xlib's six lines of
// "X Error of failed request". The moments: as soon as the window exists, before it was ever
// drawn on (only its DestroyNotify tells), and while it animates (every frame then a refused
// request too).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

struct Moment {
    const char* name;
    bool mapped;         // the window found once mapped, else as soon as it is named
    std::size_t frames;  // frames presented before it is destroyed
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The other program: a connection of its own, which destroys the window and goes.
void DestroyFromAnotherClient(Window window) {
    std::unique_ptr<Display, DisplayCloser> other(XOpenDisplay(nullptr));
    ASSERT_TRUE(other) << "cannot open the display";
    XDestroyWindow(other.get(), window);
    XSync(other.get(), False);
}

class DestroyedWindow : public testing::TestWithParam<Moment> {};

TEST_P(DestroyedWindow, EndsTheProgramWithStatusOneAndOneLineOfItsOwn) {
    XWatch watch;
    Program program(ProgramCommand());
    std::optional<Window> window = watch.WaitForWindow(kCaption, Timeout(), GetParam().mapped);
    ASSERT_TRUE(window) << "no window captioned Zelvane; stderr: " << program.StandardError();
    if (GetParam().frames > 0) {
        ASSERT_TRUE(watch.WaitForFrames(*window, GetParam().frames, Timeout()))
            << "no frames presented";
    }
    DestroyFromAnotherClient(*window);

    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with its window destroyed";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    EXPECT_EQ(program.StandardError(), "Zelvane: the window was destroyed by another program\n");
}

INSTANTIATE_TEST_SUITE_P(Moments, DestroyedWindow,
                         testing::Values(Moment{"before_shown", false, 0},
                                         Moment{"animating", true, 2}),
                         [](const testing::TestParamInfo<Moment>& moment) {
                             return std::string(moment.param.name);
                         });

}  // namespace
}  // namespace zelvane::e2e
