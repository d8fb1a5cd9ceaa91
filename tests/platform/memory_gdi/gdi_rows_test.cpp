// The row conversion's wide form against its definition, destination[x] = colours[source[x]]:
// every index (the top bit chooses between two halves of the table), rows of every length around
// its group of 64, source and destination at every alignment, and nothing written past the
// prefix it reports.
#include "platform/memory_gdi/gdi_rows_wide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory_gdi/gdi_rows.h"

namespace zelvane {
namespace {

using memory_gdi::ConvertRow;
using memory_gdi::ConvertRowWide;

constexpr std::uint32_t kGuard = 0xDEADBEEF;

// Colours whose four bytes all differ from entry to entry and from each other.
std::vector<std::uint32_t> Colours() {
    std::vector<std::uint32_t> colours(256);
    for (std::uint32_t i = 0; i < 256; ++i) {
        colours[i] =
            i | ((i * 7 + 1) & 0xFF) << 8 | ((255 - i) << 16) | ((i * 13 + 5) & 0xFF) << 24;
    }
    return colours;
}

TEST(GdiRows, WideConversionIsTheTablesPixels) {
    const std::vector<std::uint32_t> colours = Colours();
    std::vector<std::uint8_t> source(400 + 3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<std::uint8_t>(i * 151 + (i >> 8));  // every value, scattered
    }
    for (const bool streamed : {false, true}) {
        for (const std::int64_t count :
             {0, 1, 63, 64, 65, 127, 128, 129, 191, 192, 255, 256, 257, 400}) {
            for (std::int64_t shift = 0; shift < 16; ++shift) {  // every place in a cache line
                SCOPED_TRACE(std::to_string(count) + " pixels at " + std::to_string(shift) +
                             (streamed ? ", streamed" : ""));
                const std::uint8_t* from = source.data() + shift % 4;
                std::vector<std::uint32_t> row(static_cast<std::size_t>(count + 20), kGuard);
                std::uint32_t* to = row.data() + shift;
                const std::int64_t done = ConvertRowWide(to, from, count, colours.data(), streamed);
                ASSERT_TRUE(done >= 0 && done <= count && (streamed || done % 64 == 0)) << done;
                for (std::int64_t x = 0; x < count + 20 - shift; ++x) {
                    ASSERT_EQ(to[x], x < done ? colours[from[x]] : kGuard) << "pixel " << x;
                }
                // The whole conversion, wide part and rest, is the definition.
                ConvertRow(to, from, count, colours.data(), streamed);
                for (std::int64_t x = 0; x < count; ++x) {
                    ASSERT_EQ(to[x], colours[from[x]]) << "pixel " << x;
                }
                ASSERT_EQ(to[count], kGuard);
            }
        }
    }
}

}  // namespace
}  // namespace zelvane
