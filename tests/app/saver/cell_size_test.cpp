// The saver's cell size: the default's figure, the stored value read leniently, and the
// preview's scaled-down cells.
#include "app/saver/cell_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zelvane {
namespace {

// The flames die out about 73 cells above the bottom: at the default they reach about a third
// of a 1080-pixel screen.
TEST(CellSize, DefaultRaisesTheFlamesAThirdOfA1080PixelScreen) {
    constexpr std::int32_t kFlameCells = 73;
    const std::int32_t flame_pixels = kFlameCells * kDefaultCellSize;
    EXPECT_NEAR(flame_pixels, 1080 / 3, 10);
    EXPECT_GE(kDefaultCellSize, kMinCellSize);
    EXPECT_LE(kDefaultCellSize, kMaxCellSize);
}

TEST(CellSize, StoredValueOutsideOneToEightReadsAsTheDefault) {
    const struct {
        const char* what;
        StoredCellSize stored;
        std::int16_t cell_size;
    } cases[] = {
        {"missing", {false, false, 0}, kDefaultCellSize},
        {"missing, with a stale number", {false, true, 3}, kDefaultCellSize},
        {"another type", {true, false, 3}, kDefaultCellSize},
        {"zero", {true, true, 0}, kDefaultCellSize},
        {"one", {true, true, 1}, 1},
        {"three", {true, true, 3}, 3},
        {"eight", {true, true, 8}, 8},
        {"nine", {true, true, 9}, kDefaultCellSize},
        {"largest", {true, true, 0xFFFFFFFFu}, kDefaultCellSize},
        {"a size that wraps to 2 in 16 bits", {true, true, 0x10002u}, kDefaultCellSize},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CellSizeFromStore(entry.stored), entry.cell_size) << entry.what;
    }
}

TEST(CellSize, PreviewScalesTheCellsWithTheScreenAndKeepsOnePixel) {
    const struct {
        std::int16_t cell_size;
        std::int32_t preview_height, screen_height;
        std::int16_t expected;
    } cases[] = {
        // The settings' little monitor, 112 pixels high: cells of one pixel.
        {5, 112, 1080, 1},
        {8, 112, 1080, 1},
        {1, 112, 1080, 1},
        // A preview half the screen's height: half the cells, to the nearest pixel.
        {8, 540, 1080, 4},
        {5, 540, 1080, 3},  // 2.5 rounds up
        {3, 540, 1080, 2},  // 1.5 rounds up
        {5, 1080, 1080, 5},
        // Never above the largest setting, nor below one, whatever the sizes.
        {8, 4320, 1080, 8},
        {5, 0, 1080, 1},
        {5, 112, 0, 1},
        {8, 2147483647, 1, 8},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(PreviewCellSize(entry.cell_size, entry.preview_height, entry.screen_height),
                  entry.expected)
            << entry.cell_size << " at " << entry.preview_height << " of " << entry.screen_height;
    }
}

}  // namespace
}  // namespace zelvane
