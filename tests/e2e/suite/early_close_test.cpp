// Closing the window before the first frame has been presented, on every desktop: the close
// that arrives inside the first frame's (or the start-up's) event pumps ends the program with
// status 0, and nothing is drawn. The program is held still at a sight of its window, the close
// put in its queue, and the program let go on.
#include <gtest/gtest.h>

#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_config.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

struct Outcome {
    bool raced = false;  // a frame was out before the close could be put in its way
    std::optional<Ending> ending;
    int held_fire_pixels = 0;  // in the window while the program was held
    int held_other_pixels = 0;
    bool shows_black = false;  // the desktop shows the held window, black
    std::string drawn;
    std::string standard_error;
};

Outcome CloseAtOnce(Sight sight) {
    Outcome outcome;
    std::unique_ptr<Desktop> desktop = OpenDesktop();
    std::unique_ptr<Program> program = desktop->Start(ProgramCommand());
    std::optional<WindowId> window = desktop->HoldAtSight(*program, sight, Timeout());
    if (!window) {
        outcome.standard_error = program->StandardError();
        return outcome;
    }
    outcome.shows_black = desktop->ShowsBlackWhenHeld(sight);
    outcome.raced = desktop->PresentedBeforeHeld(*program, *window, sight);
    if (std::optional<Picture> held = desktop->HeldPicture(*window)) {
        outcome.held_fire_pixels = CountPixels(*held, IsFireColour);
        outcome.held_other_pixels =
            static_cast<int>(held->pixels.size()) - CountPixels(*held, IsBlack);
    }
    desktop->RequestClose(*window);
    desktop->WaitUntil([] { return false; }, milliseconds(20));
    program->Resume();
    outcome.ending = program->WaitForExit(Timeout());
    desktop->WaitForGone(*window, Timeout());
    outcome.drawn = desktop->DrawnAfterEarlyClose(*program, *window);
    outcome.standard_error = program->StandardError();
    return outcome;
}

class EarlyClose : public testing::TestWithParam<Sight> {};

TEST_P(EarlyClose, PresentsNoFrame) {
    const Sight sight = GetParam();
    Outcome outcome;
    // A run the harness was too late to hold tells nothing, and is made again. On a loaded
    // machine sway's word of a new window can reach the harness after the program's first frame
    // in most runs (five in a row, once in ten suite runs beside the other builds' suites).
    for (int attempt = 0; attempt < 12; ++attempt) {
        outcome = CloseAtOnce(sight);
        if (!outcome.raced) {
            break;
        }
    }
    ASSERT_FALSE(outcome.raced) << "the first frame was always out before the close";
    ASSERT_TRUE(outcome.ending) << "still running after the close; stderr: "
                                << outcome.standard_error.substr(0, 2000);
    EXPECT_TRUE(outcome.ending->exited) << "killed by signal " << outcome.ending->code;
    EXPECT_EQ(outcome.ending->code, 0) << outcome.standard_error.substr(0, 2000);
    EXPECT_EQ(outcome.held_fire_pixels, 0) << "fire in the window while the program was held";
    if (outcome.shows_black) {
        EXPECT_EQ(outcome.held_other_pixels, 0) << "the window is not black before its first frame";
    }
    EXPECT_EQ(outcome.drawn, "");
}

INSTANTIATE_TEST_SUITE_P(Sights, EarlyClose, testing::Values(Sight::kBeforeShown, Sight::kAsShown),
                         [](const testing::TestParamInfo<Sight>& param) {
                             return param.param == Sight::kBeforeShown ? "BeforeTheWindowIsShown"
                                                                       : "AsTheWindowIsShown";
                         });

}  // namespace
}  // namespace zelvane::e2e
