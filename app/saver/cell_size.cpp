// The cell size's rules: the stored setting read leniently, and the preview's scaled-down cells.
#include "app/saver/cell_size.h"

#include <algorithm>

namespace zelvane {

std::int16_t CellSizeFromStore(const StoredCellSize& stored) {
    if (!stored.found || !stored.is_number || stored.value < kMinCellSize ||
        stored.value > kMaxCellSize) {
        return kDefaultCellSize;
    }
    return static_cast<std::int16_t>(stored.value);
}

std::int16_t PreviewCellSize(std::int16_t cell_size, std::int32_t preview_height,
                             std::int32_t screen_height) {
    if (preview_height <= 0 || screen_height <= 0) {
        return kMinCellSize;
    }
    // In 64 bits: the product of two 32-bit heights and a cell size does not fit in 32.
    const std::int64_t scaled = (std::int64_t{cell_size} * preview_height * 2 + screen_height) /
                                (2 * std::int64_t{screen_height});
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, kMinCellSize, kMaxCellSize));
}

}  // namespace zelvane
