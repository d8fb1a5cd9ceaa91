// Twips to pixels, the one rounding every runtime sizes its window with.
#include "platform/shared/twips.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
    const struct {
        std::int32_t twips;
        int dpi;
        int pixels;
    } cases[] = {
        {6015, 96, 401},   // 400.94
        {1680, 96, 112},   // exact
        {6015, 120, 501},  // 501.25
        {1680, 120, 140},  // exact
        {6015, 144, 602},  // 601.5: the half goes up
        {1680, 144, 168},  // exact
        {6015, 192, 802},  // 801.9
        {1680, 192, 224},  // exact
        {15, 48, 1},       // 0.5
        {14, 48, 0},       // 0.47
        {-15, 48, -1},     // -0.5: the half goes down, away from zero
        {0, 96, 0},       {2147483647, 1440, 2147483647},  // the product would overflow 32 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    }
}

}  // namespace
}  // namespace zelvane
