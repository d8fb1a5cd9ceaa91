// What only a Wayland desktop asks of the window, beyond the suite every desktop runs: a fixed
// size said the xdg-shell way, frames that never wait on the compositor, and buffers at the
// output's scale with a fire computed at every pixel of them, also when the scale changes while
// the window runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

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

// The output's scale changed under the running window (`swaymsg output HEADLESS-1 scale 2`):
// the window draws into new buffers of the new scale, as a start at that scale would, rather
// than leave sway to magnify (or shrink) its old ones. The suite's output is 1024 x 768; a
// change to scale 3 has an output of its own size (341 units across leave no room otherwise).
struct ScaleChange {
    double from;
    double to;
    int buffer_scale;  // what sway's wl_output.scale says of `to`
    int output_width = 1024;
    int output_height = 768;
    bool and_back = false;  // then back to `from`, whose wl_output.scale is:
    int from_buffer_scale = 1;
};

void PrintTo(const ScaleChange& change, std::ostream* out) {
    *out << "scale " << change.from << " to " << change.to << (change.and_back ? " and back" : "");
}

class ScaleChangedUnderTheWindow : public testing::TestWithParam<ScaleChange> {
protected:
    void TearDown() override {
        program_.reset();
        desktop_.Watch().SetOutput(1024, 768, 1);
    }

    // Attaches of the new size in the last `count`, once there are that many since `since`.
    bool WaitForAttachesOfSize(std::pair<int, int> size, std::size_t since, std::size_t count) {
        return WaitUntil(
            [&] {
                const std::vector<std::pair<int, int>> sizes = LogOf(*program_).AttachedSizes();
                return sizes.size() >= since + count &&
                       std::all_of(
                           sizes.end() - static_cast<std::ptrdiff_t>(count), sizes.end(),
                           [&](const std::pair<int, int>& attached) { return attached == size; });
            },
            Timeout());
    }

    // To `scale`, which sway's wl_output.scale gives as `buffer_scale`, and judged there.
    void ChangeScale(WindowId window, double scale, int buffer_scale);
    void ExpectComputedAtEveryPixel(const View& view, std::pair<int, int> pixels, int scale);

    SwayDesktop desktop_;
    std::unique_ptr<Program> program_;
};

TEST_P(ScaleChangedUnderTheWindow, DrawsNewBuffersAtTheNewScale) {
    const ScaleChange& change = GetParam();
    desktop_.Watch().SetOutput(change.output_width, change.output_height, change.from);
    program_ = desktop_.Start(ProgramCommand());
    std::optional<WindowId> window = desktop_.WaitForRunningWindow(*program_, Timeout());
    ASSERT_TRUE(window) << "no window titled Zelvane with frames in it";

    ASSERT_NO_FATAL_FAILURE(ChangeScale(*window, change.to, change.buffer_scale));
    if (change.and_back) {
        ASSERT_NO_FATAL_FAILURE(ChangeScale(*window, change.from, change.from_buffer_scale));
    }

    // The runs at the scales before wait under the last one: one close ends them all, and
    // nothing is drawn after it.
    desktop_.RequestClose(*window);
    std::optional<Ending> ending = program_->WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after the close";
    EXPECT_TRUE(ending->exited && ending->code == 0)
        << (ending->exited ? "status " : "signal ") << ending->code;
    EXPECT_EQ(LogOf(*program_).BuffersAttachedAfterClose(), 0);
}

void ScaleChangedUnderTheWindow::ChangeScale(WindowId window, double scale, int buffer_scale) {
    const std::size_t before = LogOf(*program_).AttachedSizes().size();
    desktop_.Watch().SetScale(scale);
    // As the user would, where the change left the window hanging off the output's edge.
    std::optional<View> moved = desktop_.ViewOf(window);
    ASSERT_TRUE(moved);
    desktop_.Watch().MoveToCentre(*moved);
    const std::pair<int, int> size = ExpectedClientSize();
    const std::pair<int, int> pixels(size.first * buffer_scale, size.second * buffer_scale);
    // The new black background, then frames.
    ASSERT_TRUE(WaitForAttachesOfSize(pixels, before, 3))
        << "no frames of " << pixels.first << " x " << pixels.second << " at scale " << scale;
    const ProtocolLog log = LogOf(*program_);
    EXPECT_EQ(log.BufferScale(), buffer_scale);
    EXPECT_EQ(log.ViewportRequests(), 0);
    EXPECT_EQ(log.BuffersAttachedWhileHeld(), 0);

    std::optional<View> view = WaitForFireOnScreen(desktop_.Watch(), program_->Pid(), Timeout());
    ASSERT_TRUE(view) << "the fire never showed again at scale " << scale;
    EXPECT_EQ(std::make_pair(view->width, view->height), size);
    if (scale == buffer_scale) {
        ExpectComputedAtEveryPixel(*view, pixels, buffer_scale);
    }
}

// Where sway shows the buffers pixel for pixel (a whole scale).
void ScaleChangedUnderTheWindow::ExpectComputedAtEveryPixel(const View& view,
                                                            std::pair<int, int> pixels, int scale) {
    // Frames drawn at the old scale may still be on screen a moment: sway's clock, not ours.
    std::optional<Picture> picture;
    const int pairs = (pixels.first / 2) * (pixels.second / 2 - 1);
    const bool computed = WaitUntil(
        [&] {
            picture = desktop_.Watch().Capture(view);
            return picture && std::make_pair(picture->width, picture->height) == pixels &&
                   (scale == 1 || DifferingPairs(*picture) > pairs / 4);
        },
        Timeout());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(computed) << "the picture on screen is " << picture->width << " x "
                          << picture->height << ", " << DifferingPairs(*picture)
                          << " of its pairs differing: the old buffers magnified";
    ExpectRisingFire(*picture);
}

INSTANTIATE_TEST_SUITE_P(Sway, ScaleChangedUnderTheWindow,
                         testing::Values(ScaleChange{1, 2, 2}, ScaleChange{2, 1, 1},
                                         ScaleChange{1, 1.5, 2}, ScaleChange{1, 3, 3, 1440, 720},
                                         ScaleChange{1, 2, 2, 1024, 768, true, 1}),
                         [](const testing::TestParamInfo<ScaleChange>& change) {
                             const auto tenths = [](double scale) {
                                 return std::to_string(static_cast<int>(scale * 10 + 0.5));
                             };
                             return "from_" + tenths(change.param.from) + "_to_" +
                                    tenths(change.param.to) +
                                    (change.param.and_back ? "_and_back" : "");
                         });

}  // namespace
}  // namespace zelvane::e2e
