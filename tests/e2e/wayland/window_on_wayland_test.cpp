// What only a Wayland desktop asks of the window, beyond the suite every desktop runs: a fixed
// size said the xdg-shell way, frames that never wait on the compositor, and buffers at the
// output's scale with a fire computed at every pixel of them.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/wayland/sway_desktop.h"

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
        desktop_.Watch().SetScale(Scale);
        program_ = desktop_.Start(ProgramCommand());
        std::optional<WindowId> window = desktop_.WaitForRunningWindow(*program_, Timeout());
        ASSERT_TRUE(window) << "no window titled Zelvane with frames in it";
        std::optional<View> view = desktop_.ViewOf(*window);
        ASSERT_TRUE(view);
        view_ = *view;
    }
    void TearDown() override {
        program_.reset();
        desktop_.Watch().SetScale(1);
    }

    SwayDesktop desktop_;
    std::unique_ptr<Program> program_;
    View view_;
};

using RunningWindowOnWayland = WindowOnWayland<1>;
using ScaledWindowOnWayland = WindowOnWayland<2>;

// A fixed size is how xdg-shell says "not resizable"; sway floats such a window.
TEST_F(RunningWindowOnWayland, CannotBeResized) {
    const ProtocolLog log = LogOf(*program_);
    ASSERT_TRUE(log.MinimumSize() && log.MaximumSize());
    EXPECT_EQ(*log.MinimumSize(), ExpectedClientSize());
    EXPECT_EQ(*log.MaximumSize(), ExpectedClientSize());
    EXPECT_TRUE(view_.floating);
}

// Each frame is drawn into a buffer the compositor has already let go of: no frame waits for a
// round trip. One may come when sway stalls past a frame's delay (then a buffer is added, and
// the next stall is covered); one a frame would be a present that waits on the compositor.
TEST_F(RunningWindowOnWayland, PresentsFramesWithoutRoundTrips) {
    const int buffers = LogOf(*program_).BuffersAttached();
    ASSERT_TRUE(WaitForBuffers(*program_, buffers + 10, Timeout()));
    EXPECT_LE(LogOf(*program_).RoundTripsWhileAnimating(), 2);
}

// A buffer is drawn into, and attached, only once the compositor has let go of it: one it still
// holds may be on screen, and a frame written into it would tear.
TEST_F(RunningWindowOnWayland, NeverAttachesABufferTheCompositorHolds) {
    const int buffers = LogOf(*program_).BuffersAttached();
    ASSERT_TRUE(WaitForBuffers(*program_, buffers + 10, Timeout()));
    EXPECT_EQ(LogOf(*program_).BuffersAttachedWhileHeld(), 0);
}

TEST_F(ScaledWindowOnWayland, IsTheSameSizeWithBuffersAtTheOutputsScale) {
    const std::pair<int, int> size = ExpectedClientSize();
    EXPECT_EQ(std::make_pair(view_.width, view_.height), size);
    const ProtocolLog log = LogOf(*program_);
    ASSERT_FALSE(log.BufferSizes().empty());
    for (const std::pair<int, int>& buffer : log.BufferSizes()) {
        EXPECT_EQ(buffer, std::make_pair(2 * size.first, 2 * size.second));
    }
    EXPECT_EQ(log.BufferScale(), 2);
}

TEST_F(ScaledWindowOnWayland, ShowsAFireComputedAtEveryPixel) {
    std::optional<Picture> picture = desktop_.Watch().Capture(view_);
    ASSERT_TRUE(picture);
    const std::pair<int, int> size = ExpectedClientSize();
    ASSERT_EQ(std::make_pair(picture->width, picture->height),
              std::make_pair(2 * size.first, 2 * size.second));
    ExpectRisingFire(*picture);
    const int pairs = (picture->width / 2) * (picture->height / 2 - 1);
    EXPECT_GT(DifferingPairs(*picture), pairs / 4) << "the picture looks doubled, not computed";
}

}  // namespace
}  // namespace zelvane::e2e
