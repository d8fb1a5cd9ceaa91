// The program as a user meets it, on every desktop: one window captioned "Zelvane", its twips at
// the desktop's resolution (401 x 112 pixels at 96 dpi), a fire that moves a frame each 100 ms,
// and a close that ends the program at once with status 0.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/frame_period.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

class RunningWindow : public testing::Test {
protected:
    void SetUp() override {
        std::optional<WindowId> found = desktop_->WaitForRunningWindow(*program_, Timeout());
        ASSERT_TRUE(found) << "no window captioned Zelvane with frames in it; stderr: "
                           << Tail(program_->StandardError());
        window_ = *found;
    }

    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    }

    bool WaitForFrames(std::size_t count) {
        return desktop_->WaitUntil(
            [&] { return desktop_->Frames(*program_, window_).size() >= count; }, Timeout());
    }

    std::unique_ptr<Desktop> desktop_ = OpenDesktop();
    std::unique_ptr<Program> program_ = desktop_->Start(ProgramCommand());
    WindowId window_ = 0;
};

TEST_F(RunningWindow, HasTheClientSizeOfItsTwips) {
    EXPECT_EQ(desktop_->ClientSize(window_), ExpectedClientSize());
}

TEST_F(RunningWindow, ShowsAFireRisingFromTheBottomEdge) {
    const std::vector<Picture> pictures = desktop_->Pictures(window_);
    ASSERT_FALSE(pictures.empty());
    for (const Picture& picture : pictures) {
        ASSERT_EQ(std::make_pair(picture.width, picture.height), ExpectedClientSize());
        ExpectRisingFire(picture);
    }
}

TEST_F(RunningWindow, PresentsANewPictureEachFewFrames) {
    std::vector<Picture> before = desktop_->Pictures(window_);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(WaitForFrames(desktop_->Frames(*program_, window_).size() + 3));
    std::vector<Picture> after = desktop_->Pictures(window_);
    ASSERT_FALSE(after.empty());
    EXPECT_FALSE(SamePixels(before.front(), after.front()));
}

// The frame delay is a real sleep of 100 ms: a platform whose sleep returns at once draws as
// fast as it can, one whose sleep lasts a second crawls (the rule: frame_period.h).
TEST_F(RunningWindow, PresentsAFrameEvery100Milliseconds) {
    const std::size_t first = desktop_->Frames(*program_, window_).size();
    ASSERT_TRUE(desktop_->WaitUntil(
        [&] { return desktop_->Frames(*program_, window_).size() >= first + kJudgedPeriods + 1; },
        Timeout() + milliseconds(2000)))
        << "frames so far: " << desktop_->Frames(*program_, window_).size();
    const std::vector<Milliseconds> frames = desktop_->Frames(*program_, window_);
    std::vector<double> periods;
    for (std::size_t i = frames.size() - kJudgedPeriods; i < frames.size(); ++i) {
        periods.push_back((frames[i] - frames[i - 1]).count());
    }
    for (const std::string& fault : FramePeriodFaults(periods)) {
        ADD_FAILURE() << fault;
    }
}

TEST_F(RunningWindow, EndsWithStatusZeroWhenClosedAndDrawsNothingAfter) {
    const Clock::time_point sent = Clock::now();
    desktop_->RequestClose(window_);
    std::optional<Ending> ending = program_->WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after the close";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 0) << Tail(program_->StandardError());
    EXPECT_TRUE(desktop_->WaitForGone(window_, Timeout()));
    std::optional<std::size_t> after = desktop_->FramesAfterClose(*program_, window_, sent);
    ASSERT_TRUE(after) << "the program never took the close in; stderr: "
                       << Tail(program_->StandardError());
    EXPECT_LE(*after, desktop_->FramesOnTheirWayAtClose()) << "frames presented after the close";
}

}  // namespace
}  // namespace zelvane::e2e
