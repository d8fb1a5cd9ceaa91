// The program as a user meets it: one window captioned "Zelvane", its twips at the desktop's
// resolution (401 x 112 pixels at 96 dpi), a fire that moves, and a close that ends the program
// at once with status 0.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

class RunningWindow : public testing::Test {
protected:
    void SetUp() override {
        std::optional<Window> found = watch_.WaitForWindow(kCaption, Timeout());
        ASSERT_TRUE(found) << "no window captioned Zelvane; stderr: " << program_.StandardError();
        window_ = *found;
        ASSERT_TRUE(watch_.WaitForFrames(window_, 2, Timeout())) << "no frames presented";
    }

    XWatch watch_;
    Program program_{ProgramCommand()};
    Window window_ = 0;
};

TEST_F(RunningWindow, HasTheClientSizeOfItsTwips) {
    std::optional<std::pair<int, int>> size = watch_.ClientSize(window_);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, ExpectedClientSize());
}

TEST_F(RunningWindow, ShowsAFireRisingFromTheBottomEdge) {
    std::optional<Picture> picture = watch_.Capture(window_);
    ASSERT_TRUE(picture);
    ASSERT_EQ(std::make_pair(picture->width, picture->height), ExpectedClientSize());
    ExpectRisingFire(*picture);
    // The watch's own copy of the contents, which the close checks judge, holds the same fire.
    std::optional<Picture> kept = watch_.LastContents(window_);
    ASSERT_TRUE(kept);
    ExpectRisingFire(*kept);
}

TEST_F(RunningWindow, PresentsANewPictureEachFewFrames) {
    std::optional<Picture> before = watch_.Capture(window_);
    ASSERT_TRUE(before);
    const std::size_t frames = watch_.Frames(window_).size();
    ASSERT_TRUE(watch_.WaitForFrames(window_, frames + 3, Timeout()));
    std::optional<Picture> after = watch_.Capture(window_);
    ASSERT_TRUE(after);
    EXPECT_FALSE(SamePixels(*before, *after));
}

TEST_F(RunningWindow, EndsWithStatusZeroWhenClosedAndDrawsNothingAfter) {
    const Clock::time_point sent = Clock::now();
    watch_.RequestClose(window_);
    std::optional<Ending> ending = program_.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after the close";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 0) << program_.StandardError();
    EXPECT_TRUE(watch_.WaitForDestroyed(window_, Timeout()));
    // A frame already on its way when the close was sent may still land; the next one, a frame
    // delay later, must not. How late the one on its way lands is no measure: Wine sends a frame
    // to the server only at the program's next message check, which is where the close is
    // handled, and on a server with no window manager it then holds both for two seconds while
    // it waits for the window to be withdrawn.
    std::vector<milliseconds> after_close;
    for (const Clock::time_point& frame : watch_.Frames(window_)) {
        if (frame > sent) {
            after_close.push_back(std::chrono::duration_cast<milliseconds>(frame - sent));
        }
    }
    EXPECT_LE(after_close.size(), 1U) << "frames presented after the close, the last "
                                      << after_close.back().count() << " ms after it";
}

}  // namespace
}  // namespace zelvane::e2e
