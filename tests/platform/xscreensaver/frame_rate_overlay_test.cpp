// The hack's frame rate: counted over the frames presented, a second at a time, and written in
// the bottom-left corner on a black box, inside the picture and nowhere else.
#include "platform/xscreensaver/frame_rate_overlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zelvane {
namespace {

using std::chrono::milliseconds;
using Clock = FrameRateMeter::Clock;

constexpr std::uint32_t kUntouched = 0xdeadbeef;

struct MeterCase {
    const char* name;
    std::vector<int> presents;  // milliseconds after the first
    std::optional<double> rate;
};

TEST(FrameRateMeter, RatesTheFramesPresentedOverEachSecond) {
    std::vector<int> steady;
    std::vector<int> slow;
    std::vector<int> paused = {0, 100, 200};
    for (int i = 0; i <= 10; ++i) {
        steady.push_back(i * 100);
        slow.push_back(i * 112);
    }
    paused.push_back(3200);
    std::vector<int> two = steady;
    for (int i = 1; i <= 5; ++i) {
        two.push_back(1000 + i * 200);
    }
    const MeterCase cases[] = {
        {"none", {}, std::nullopt},
        {"one frame", {0}, std::nullopt},
        {"just short of a second",
         {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 999},
         std::nullopt},
        {"ten a second", steady, 10.0},
        // The first present at or after a second ends the interval: 9 frames in 1.008 s.
        {"a 112 ms period", slow, 9 / 1.008},
        // A stall counts in full: 3 frames in 3.2 s.
        {"a stall", paused, 3 / 3.2},
        // Each interval starts afresh: the second one holds 5 frames in a second.
        {"a second interval", two, 5.0},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRateMeter meter;
        const Clock::time_point start{std::chrono::hours(5)};
        for (int at : c.presents) {
            meter.Count(start + milliseconds(at));
        }
        ASSERT_EQ(meter.Rate().has_value(), c.rate.has_value());
        if (c.rate) {
            EXPECT_NEAR(*meter.Rate(), *c.rate, 1e-9);
        }
    }
}

TEST(FrameRateMeter, TextHasOneDecimal) {
    EXPECT_EQ(FrameRateText(std::nullopt), "FPS: -.-");
    EXPECT_EQ(FrameRateText(10.0), "FPS: 10.0");
    EXPECT_EQ(FrameRateText(9.96), "FPS: 10.0");
    EXPECT_EQ(FrameRateText(8.928), "FPS: 8.9");
    EXPECT_EQ(FrameRateText(0.0), "FPS: 0.0");
    EXPECT_EQ(FrameRateText(1e12), "FPS: 9999.0");
}

struct Canvas {
    std::int32_t width;
    std::int32_t height;
    std::int32_t pitch_pixels;  // at least width: the rest of each row is padding
    std::vector<std::uint32_t> pixels;

    Canvas(std::int32_t w, std::int32_t h, std::int32_t pitch)
        : width(w),
          height(h),
          pitch_pixels(pitch),
          pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), kUntouched) {}

    PixelRows Rows() { return {pixels.data(), width, height, pitch_pixels * 4}; }
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_pixels) +
                      static_cast<std::size_t>(x)];
    }
    // The smallest rectangle holding every pixel that was written, as {left, top, right, bottom}.
    std::vector<std::int32_t> Written() const {
        std::vector<std::int32_t> box{pitch_pixels, height, -1, -1};
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < pitch_pixels; ++x) {
                if (At(x, y) != kUntouched) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                           std::max(box[3], y + 1)};
                }
            }
        }
        return box;
    }
};

// The box: one font pixel around the glyphs, each glyph 5 x 7 and one apart, all times the scale.
TEST(FrameRateOverlay, DrawsABoxInTheBottomLeftCornerScaledToTheHeight) {
    struct BoxCase {
        std::int32_t width, height, pitch;
        std::string text;
        std::int32_t scale;
    };
    const BoxCase cases[] = {
        {200, 150, 200, "FPS: 9.9", 1},    {200, 359, 203, "FPS: 10.0", 1},
        {640, 360, 640, "FPS: 10.0", 1},   {1280, 720, 1290, "FPS: 9.9", 2},
        {1920, 1080, 1920, "FPS: -.-", 3}, {49, 9, 49, "FPS: 9.9", 1},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + c.text);
        Canvas canvas(c.width, c.height, c.pitch);
        EXPECT_EQ(FrameRateScale(c.height), c.scale);
        DrawFrameRate(canvas.Rows(), c.text);
        const auto glyphs = static_cast<std::int32_t>(c.text.size());
        const std::vector<std::int32_t> expected{0, c.height - 9 * c.scale,
                                                 (glyphs * 6 + 1) * c.scale, c.height};
        EXPECT_EQ(canvas.Written(), expected);
        std::set<std::uint32_t> colours;
        for (std::int32_t y = expected[1]; y < expected[3]; ++y) {
            for (std::int32_t x = expected[0]; x < expected[2]; ++x) {
                colours.insert(canvas.At(x, y));
            }
        }
        EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, 0xffffff}));
        // The box's edge is black all round.
        for (std::int32_t x = 0; x < expected[2]; ++x) {
            EXPECT_EQ(canvas.At(x, expected[1]), 0u);
            EXPECT_EQ(canvas.At(x, c.height - 1), 0u);
        }
    }
}

TEST(FrameRateOverlay, DrawsNothingWhereTheBoxDoesNotFit) {
    for (const auto& [width, height] : {std::pair{48, 100}, std::pair{200, 8}, std::pair{0, 0}}) {
        Canvas canvas(width, height, std::max(width, 1));
        DrawFrameRate(canvas.Rows(), "FPS: 9.9");
        EXPECT_EQ(canvas.Written()[2], -1) << width << " x " << height;
    }
}

// Every character the corner can show has a shape of its own, so that a reader tells them apart.
TEST(FrameRateOverlay, EveryCharacterIsDrawnAndDistinct) {
    std::set<std::vector<std::uint32_t>> shapes;
    for (char character : std::string("0123456789.:-FPS")) {
        Canvas canvas(7, 9, 7);
        DrawFrameRate(canvas.Rows(), std::string(1, character));
        int ink = 0;
        for (std::uint32_t pixel : canvas.pixels) {
            ink += pixel == 0xffffff ? 1 : 0;
        }
        EXPECT_GT(ink, 0) << character;
        EXPECT_TRUE(shapes.insert(canvas.pixels).second) << character << " looks like another";
    }
}

TEST(FrameRateOverlay, EachPresentIsCountedAndTheRateDrawn) {
    FrameRateOverlay overlay;
    Canvas drawn(120, 40, 120);
    const Clock::time_point start{std::chrono::hours(1)};
    for (int frame = 0; frame <= 10; ++frame) {
        overlay.OnPresent(drawn.Rows(), start + milliseconds(frame * 100));
    }
    Canvas expected(120, 40, 120);
    DrawFrameRate(expected.Rows(), "FPS: 10.0");
    EXPECT_EQ(drawn.pixels, expected.pixels);
}

}  // namespace
}  // namespace zelvane
