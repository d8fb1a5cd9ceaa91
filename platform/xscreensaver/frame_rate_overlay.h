// The hack's --fps: the rate of the frames put on the screen, written in the bottom-left corner
// of each frame as XScreenSaver's hacks write theirs, in a small bitmap font of its own (digits,
// a point, a colon and the letters of "FPS"), white on a black box.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zelvane {

// Counts frames as they are presented, and gives their rate over the last second or so.
class FrameRateMeter {
public:
    using Clock = std::chrono::steady_clock;

    // A frame went to the screen at `now`.
    void Count(Clock::time_point now);
    // Frames a second over the last full interval; none before the first second is over.
    std::optional<double> Rate() const { return rate_; }

private:
    std::optional<Clock::time_point> start_;
    int frames_ = 0;
    std::optional<double> rate_;
};

// What the corner says: "FPS: 9.9", or "FPS: -.-" while the rate is unknown.
std::string FrameRateText(std::optional<double> rate);

// 32-bit pixels, bytes B, G, R, X, `pitch` bytes a row, top-down.
struct PixelRows {
    void* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
};

// The glyphs' pixel: the font's pixels are this many of the picture's, from its height.
std::int32_t FrameRateScale(std::int32_t height);

// Writes `text` (the characters FrameRateText uses) in the bottom-left corner, on a black box;
// nothing when the box does not fit in the picture.
void DrawFrameRate(const PixelRows& rows, const std::string& text);

// The meter and the drawing together, run on each frame just before it goes to the screen.
class FrameRateOverlay {
public:
    void OnPresent(const PixelRows& rows, FrameRateMeter::Clock::time_point now);

private:
    FrameRateMeter meter_;
};

}  // namespace zelvane
