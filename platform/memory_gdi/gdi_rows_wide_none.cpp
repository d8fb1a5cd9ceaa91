// No wide form of the row conversion in this build: ConvertRow's own loops do every pixel.
#include "platform/memory_gdi/gdi_rows_wide.h"

namespace zelvane::memory_gdi {

std::int64_t ConvertRowWide(std::uint32_t*, const std::uint8_t*, std::int64_t, const std::uint32_t*,
                            bool) {
    return 0;
}

std::int64_t RepeatPixelsWide(std::uint32_t*, const std::uint32_t*, std::int64_t, std::int64_t) {
    return 0;
}

std::int64_t StreamRowWide(std::uint32_t*, const std::uint32_t*, std::int64_t) {
    return 0;
}

void FinishStreamedRows() {}

}  // namespace zelvane::memory_gdi
