// The window on outputs of whole and fractional scales (1 to 3): 401 x 112 in the compositor's
// units wherever sway puts it, with the fire over all of it, drawn into buffers of the one scale
// sway asks of its clients (wl_output.scale: the next whole number up from a fractional scale), set
// as the surface's buffer scale and with no viewport besides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

constexpr int kSuiteOutputWidth = 1024;  // session.sh's
constexpr int kSuiteOutputHeight = 768;

// The suite's output is 1024 x 768 pixels; at scale 3 that is 341 units across, too narrow for
// the window, so that case has an output of its own size (the suite's comes back after it).
struct OutputScale {
    double output;     // as `swaymsg output * scale` sets it
    int buffer_scale;  // what sway's wl_output.scale says of it
    int output_width = kSuiteOutputWidth;
    int output_height = kSuiteOutputHeight;
};

void PrintTo(const OutputScale& scale, std::ostream* out) {
    *out << "scale " << scale.output << " on " << scale.output_width << " x "
         << scale.output_height;
}

std::string Name(const testing::TestParamInfo<OutputScale>& info) {
    char text[16];
    std::snprintf(text, sizeof(text), "%03d",
                  static_cast<int>(std::lround(info.param.output * 100)));
    return std::string("scale_") + text;
}

class WindowAtOutputScale : public testing::TestWithParam<OutputScale> {
protected:
    void SetUp() override {
        const OutputScale& output = GetParam();
        watch_.SetOutput(output.output_width, output.output_height, output.output);
        program_.emplace(Logged(ProgramCommand()));
        ASSERT_TRUE(WaitForBuffers(*program_, 3, Timeout())) << "no frames presented";
        std::optional<View> shown = WaitForFireOnScreen(watch_, program_->Pid(), Timeout());
        ASSERT_TRUE(shown) << "the fire never showed where the window is";
        view_ = *shown;
    }
    void TearDown() override {
        program_.reset();
        watch_.SetOutput(kSuiteOutputWidth, kSuiteOutputHeight, 1);
    }

    SwayWatch watch_;
    std::optional<Program> program_;
    View view_;
};

TEST_P(WindowAtOutputScale, HasBuffersOfTheScaleAskedAndNoViewport) {
    EXPECT_EQ(view_.width, 401);
    EXPECT_EQ(view_.height, 112);
    const int scale = GetParam().buffer_scale;
    const ProtocolLog log = LogOf(*program_);
    ASSERT_FALSE(log.BufferSizes().empty());
    for (const std::pair<int, int>& size : log.BufferSizes()) {
        EXPECT_EQ(size, std::make_pair(401 * scale, 112 * scale));
    }
    EXPECT_EQ(log.BufferScale(), scale);
    EXPECT_EQ(log.ViewportRequests(), 0);
}

// At a fractional scale the window's edges fall inside output pixels, and sway rounds its
// frame's place and the window's apart: up to two pixels at an edge of the rectangle sway gives
// show the frame, or a blend of it. The pixels within those are the window's alone.
constexpr int kEdge = 2;

Picture Inside(const Picture& picture) {
    Picture inside;
    inside.width = picture.width - 2 * kEdge;
    inside.height = picture.height - 2 * kEdge;
    for (int y = kEdge; y + kEdge < picture.height; ++y) {
        for (int x = kEdge; x + kEdge < picture.width; ++x) {
            inside.pixels.push_back(picture.At(x, y));
        }
    }
    return inside;
}

// The picture is taken at the output's own resolution where sway says the window is. A fire
// drawn into one corner of it leaves the rest the desktop's grey, which has blue in it: the
// fire's colours, and any blend of them that sway makes as it scales, have none.
TEST_P(WindowAtOutputScale, ShowsTheFireOverTheWholeWindow) {
    std::optional<Picture> taken = watch_.Capture(view_);
    ASSERT_TRUE(taken);
    // grim rounds the rectangle's two edges to the output's pixels apart.
    EXPECT_NEAR(taken->width, 401 * GetParam().output, 1.0);
    EXPECT_NEAR(taken->height, 112 * GetParam().output, 1.0);
    const Picture picture = Inside(*taken);
    const int bottom = picture.height - 1;
    // The fire's first and last columns are darker (a cold cell beside them, or never
    // computed), and scaling spreads that over a pixel or two.
    for (int x = 2; x < picture.width - 2; ++x) {
        EXPECT_TRUE(IsBrightYellow(picture.At(x, bottom))) << "bottom row, column " << x;
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_TRUE(IsBlack(picture.At(x, y))) << "top rows, column " << x << " row " << y;
        }
    }
    EXPECT_EQ(CountPixels(picture, [](const Rgb& pixel) { return pixel.blue != 0; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Sway, WindowAtOutputScale,
                         testing::Values(OutputScale{1, 1}, OutputScale{1.25, 2},
                                         OutputScale{1.5, 2}, OutputScale{1.75, 2},
                                         OutputScale{2, 2}, OutputScale{3, 3, 1440, 720}),
                         Name);

}  // namespace
}  // namespace zelvane::e2e
