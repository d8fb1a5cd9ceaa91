// Each glyph is 5 x 7 font pixels, a row a byte whose five low bits are its pixels from the left;
// one font pixel apart, and one of black box around the text.
#include "platform/xscreensaver/frame_rate_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace zelvane {
namespace {

// Turns the times of presented frames into a rate, formats it and paints it over the bottom-left
// corner of a 32-bit picture. OnPresent counts first and draws second, so the frame that completes
// an interval already shows the new rate. Only the meter keeps state between frames; size and
// position are worked out afresh from the text and the picture's height.
constexpr std::int32_t kGlyphWidth = 5;
constexpr std::int32_t kGlyphHeight = 7;
constexpr std::int32_t kAdvance = kGlyphWidth + 1;
constexpr std::int32_t kMargin = 1;  // font pixels of box around the text
constexpr std::uint32_t kInk = 0x00ffffff;
constexpr std::uint32_t kBox = 0x00000000;
constexpr auto kInterval = std::chrono::seconds(1);

struct Glyph {
    char character;
    std::uint8_t rows[kGlyphHeight];
};

// Bit 4 is the leftmost pixel: 0x11 is 10001, which inks the two outer columns.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
    {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// Null for a character with no glyph, which DrawFrameRate paints as plain box.
const Glyph* Find(char character) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) {
            return &glyph;
        }
    }
    return nullptr;
}

// One font pixel: the `scale` x `scale` pixels whose top-left corner is (left, top).
void Fill(const PixelRows& rows, std::int32_t left, std::int32_t top, std::int32_t scale,
          std::uint32_t colour) {
    for (std::int32_t y = top; y < top + scale; ++y) {
        // The pitch is in bytes, so the row is found on a char pointer before the cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(rows.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * rows.pitch);
        std::fill(row + left, row + left + scale, colour);
    }
}

}  // namespace

void FrameRateMeter::Count(Clock::time_point now) {
    // The first frame only opens the interval, so frames_ counts the gaps between frames.
    if (!start_) {
        start_ = now;
        return;
    }
    ++frames_;
    const Clock::duration elapsed = now - *start_;
    if (elapsed >= kInterval) {
        // Divides by the time really elapsed: 12 frames in 1.2 s give 10.0. The closing frame also
        // opens the next interval.
        rate_ = frames_ / std::chrono::duration<double>(elapsed).count();
        start_ = now;
        frames_ = 0;
    }
}

std::string FrameRateText(std::optional<double> rate) {
    if (!rate) {
        return "FPS: -.-";
    }
    char text[32];
    // The cap bounds the text's length, at most "FPS: 9999.0".
    std::snprintf(text, sizeof text, "FPS: %.1f", std::min(*rate, 9999.0));
    return text;
}

std::int32_t FrameRateScale(std::int32_t height) {
    // Whole division: 1080 rows give 3, and anything under 720 gives 1.
    return std::max<std::int32_t>(1, height / 360);
}

void DrawFrameRate(const PixelRows& rows, const std::string& text) {
    const std::int32_t scale = FrameRateScale(rows.height);
    const auto count = static_cast<std::int32_t>(text.size());
    // The last glyph's gap is dropped: 8 characters take 8 * 6 - 1 + 2 = 49 font pixels, 147
    // pixels at scale 3.
    const std::int32_t box_width = (count * kAdvance - 1 + 2 * kMargin) * scale;
    const std::int32_t box_height = (kGlyphHeight + 2 * kMargin) * scale;
    // Fill checks no bounds, so this test must come before any drawing.
    if (rows.pixels == nullptr || count == 0 || box_width > rows.width ||
        box_height > rows.height) {
        return;
    }
    const std::int32_t top = rows.height - box_height;
    for (std::int32_t y = 0; y < kGlyphHeight + 2 * kMargin; ++y) {
        for (std::int32_t x = 0; x < count * kAdvance - 1 + 2 * kMargin; ++x) {
            const std::int32_t column = x - kMargin;
            const std::int32_t line = y - kMargin;
            // The left margin is column -1 and must not index the text. The right margin is the
            // last glyph's gap column, so the index stays below count.
            const Glyph* glyph =
                column >= 0 ? Find(text[static_cast<std::size_t>(column / kAdvance)]) : nullptr;
            const std::int32_t bit = column % kAdvance;
            const bool ink = glyph != nullptr && line >= 0 && line < kGlyphHeight &&
                             column < count * kAdvance && bit < kGlyphWidth &&
                             ((glyph->rows[line] >> (kGlyphWidth - 1 - bit)) & 1) != 0;
            Fill(rows, x * scale, top + y * scale, scale, ink ? kInk : kBox);
        }
    }
}

void FrameRateOverlay::OnPresent(const PixelRows& rows, FrameRateMeter::Clock::time_point now) {
    meter_.Count(now);
    DrawFrameRate(rows, FrameRateText(meter_.Rate()));
}

}  // namespace zelvane
