// The saver's one setting: the side of a fire cell in screen pixels. The flames die out about 73
// cells above the bottom edge, so on a 1920 x 1080 screen 5-pixel cells give flames about 365
// pixels high, a third of the screen.
#pragma once

#include <cstdint>

namespace zelvane {

constexpr std::int16_t kMinCellSize = 1;
constexpr std::int16_t kMaxCellSize = 8;
constexpr std::int16_t kDefaultCellSize = 5;

// The setting as the store held it: whether a value was found, whether it had the type of a
// 32-bit number, and that number.
struct StoredCellSize {
    bool found = false;
    bool is_number = false;
    std::uint32_t value = 0;
};

// The stored value when it is a number from 1 to 8; the default for anything else (missing,
// zero, too large, or of another type), which is never a fault.
std::int16_t CellSizeFromStore(const StoredCellSize& stored);

// The cell size at which a preview `preview_height` pixels high looks like the whole screen,
// `screen_height` pixels high at `cell_size`, scaled down: the cells scaled by the same ratio,
// to the nearest whole pixel, never below one.
std::int16_t PreviewCellSize(std::int16_t cell_size, std::int32_t preview_height,
                             std::int32_t screen_height);

}  // namespace zelvane
