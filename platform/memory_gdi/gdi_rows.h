// Rows of 32-bit pixels made from a source row, shared by BitBlt and StretchBlt: 8-bit indices
// through a colour table, or 32-bit pixels, each copied once or repeated into a block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelvane::memory_gdi {

// destination[x] = colours[source[x]] for x < count, without the wide form: BitBlt's, which
// copies the window's small picture, where the wide form would cost the window program more in
// size (about 2 KB) than it saves in time (about 8 us a frame).
void ConvertRowPlain(std::uint32_t* __restrict destination, const std::uint8_t* __restrict source,
                     std::int64_t count, const std::uint32_t* __restrict colours);

// destination[x] = colours[source[x]] for x < count; `streamed` writes past the cache where the
// processor can (gdi_rows_wide.h), for a target larger than the cache: a caller that streams
// rows ends them with FinishStreamedRows before the target's owner reads them.
void ConvertRow(std::uint32_t* __restrict destination, const std::uint8_t* __restrict source,
                std::int64_t count, const std::uint32_t* __restrict colours, bool streamed = false);

// destination[x] = source[x] for x < count; `streamed` as for ConvertRow.
void CopyRow(std::uint32_t* __restrict destination, const std::uint32_t* __restrict source,
             std::int64_t count, bool streamed);

// `count` pixels of a row enlarged by `scale` (>= 1): each source pixel repeated `scale` times,
// the first one only `scale - phase` times (0 <= phase < scale), where a clip cuts into its block.
// With `colours`, `source` holds 8-bit indices into it; without, 32-bit pixels.
// `streamed` as for ConvertRow, where scale is 1.
void ExpandRow(std::uint32_t* __restrict destination, std::int64_t count,
               const std::byte* __restrict source, std::int64_t phase, std::int64_t scale,
               const std::uint32_t* __restrict colours, bool streamed);

}  // namespace zelvane::memory_gdi
