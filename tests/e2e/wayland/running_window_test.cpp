// The program on a Wayland desktop: one window titled "Zelvane" of 401 x 112 in the
// compositor's units, fixed in size, with buffers at the output's scale, a fire that moves, and
// a close from the compositor that ends the program with status 0 and draws nothing after.
#include <gtest/gtest.h>

#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_watch.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace zelvane::e2e {
namespace {

// Horizontal neighbours (2x, 2x + 1) that differ in the flames' rows: none if the picture were
// computed at half the size and doubled, most when every pixel is a cell of its own.
int DifferingPairs(const Picture& picture) {
    int differing = 0;
    for (int y = picture.height / 2; y < picture.height - 1; ++y) {
        for (int x = 0; x + 1 < picture.width; x += 2) {
            const Rgb& a = picture.At(x, y);
            const Rgb& b = picture.At(x + 1, y);
            differing += a.red != b.red || a.green != b.green ? 1 : 0;
        }
    }
    return differing;
}

// The program on an output of scale `Scale`, past its first two frames.
template <int Scale>
class WindowOnWayland : public testing::Test {
protected:
    void SetUp() override {
        watch_.SetScale(Scale);
        program_.emplace(Logged(ProgramCommand()));
        ASSERT_TRUE(watch_.WaitForView(kCaption, program_->Pid(), Timeout()))
            << "no window titled Zelvane; stderr: " << Tail();
        ASSERT_TRUE(WaitForBuffers(*program_, 3, Timeout())) << "no frames presented";
        std::optional<View> shown = WaitForFireOnScreen(watch_, program_->Pid(), Timeout());
        ASSERT_TRUE(shown) << "the fire never showed where the window is";
        view_ = *shown;
    }
    void TearDown() override {
        program_.reset();
        watch_.SetScale(1);
    }
    std::string Tail() const {
        const std::string text = program_->StandardError();
        return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    }

    SwayWatch watch_;
    std::optional<Program> program_;
    View view_;
};

using RunningWindowOnWayland = WindowOnWayland<1>;
using ScaledWindowOnWayland = WindowOnWayland<2>;

TEST_F(RunningWindowOnWayland, HasTheSizeOfItsTwipsAndCannotBeResized) {
    EXPECT_EQ(view_.width, 401);
    EXPECT_EQ(view_.height, 112);
    // A fixed size is how xdg-shell says "not resizable"; sway floats such a window.
    const ProtocolLog log = LogOf(*program_);
    ASSERT_TRUE(log.MinimumSize() && log.MaximumSize());
    EXPECT_EQ(*log.MinimumSize(), std::make_pair(401, 112));
    EXPECT_EQ(*log.MaximumSize(), std::make_pair(401, 112));
    EXPECT_TRUE(view_.floating);
}

TEST_F(RunningWindowOnWayland, ShowsAFireRisingFromTheBottomEdge) {
    std::optional<Picture> picture = watch_.Capture(view_);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 401);
    ASSERT_EQ(picture->height, 112);
    ExpectRisingFire(*picture);
}

TEST_F(RunningWindowOnWayland, PresentsANewPictureEachFewFrames) {
    std::optional<Picture> before = watch_.Capture(view_);
    ASSERT_TRUE(before);
    const int buffers = LogOf(*program_).BuffersAttached();
    ASSERT_TRUE(WaitForBuffers(*program_, buffers + 3, Timeout()));
    std::optional<Picture> after = watch_.Capture(view_);
    ASSERT_TRUE(after);
    EXPECT_FALSE(SamePixels(*before, *after));
}

// Each frame is drawn into a buffer the compositor has already let go of: no frame waits for a
// round trip. One may come when sway stalls past a frame's delay (then a buffer is added, and
// the next stall is covered); one a frame would be a present that waits on the compositor.
TEST_F(RunningWindowOnWayland, PresentsFramesWithoutRoundTrips) {
    const int buffers = LogOf(*program_).BuffersAttached();
    ASSERT_TRUE(WaitForBuffers(*program_, buffers + 10, Timeout()));
    EXPECT_LE(LogOf(*program_).RoundTripsWhileAnimating(), 2);
}

// The log is the program's own record of what it did, in order: once it has taken in the close,
// not one more buffer may be attached.
TEST_F(RunningWindowOnWayland, EndsWithStatusZeroWhenClosedAndDrawsNothingAfter) {
    watch_.RequestClose(view_);
    std::optional<Ending> ending = program_->WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after the close";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 0) << Tail();
    EXPECT_TRUE(watch_.WaitForGone(view_.id, Timeout()));
    const ProtocolLog log = LogOf(*program_);
    ASSERT_TRUE(log.CloseReceived()) << Tail();
    EXPECT_EQ(log.BuffersAttachedAfterClose(), 0) << "a frame presented after the close";
}

TEST_F(ScaledWindowOnWayland, IsTheSameSizeWithBuffersAtTheOutputsScale) {
    EXPECT_EQ(view_.width, 401);
    EXPECT_EQ(view_.height, 112);
    const ProtocolLog log = LogOf(*program_);
    ASSERT_FALSE(log.BufferSizes().empty());
    for (const std::pair<int, int>& size : log.BufferSizes()) {
        EXPECT_EQ(size, std::make_pair(802, 224));
    }
    EXPECT_EQ(log.BufferScale(), 2);
}

TEST_F(ScaledWindowOnWayland, ShowsAFireComputedAtEveryPixel) {
    std::optional<Picture> picture = watch_.Capture(view_);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 802);
    ASSERT_EQ(picture->height, 224);
    ExpectRisingFire(*picture);
    const int pairs = (picture->width / 2) * (picture->height / 2 - 1);
    EXPECT_GT(DifferingPairs(*picture), pairs / 4) << "the picture looks doubled, not computed";
}

}  // namespace
}  // namespace zelvane::e2e
