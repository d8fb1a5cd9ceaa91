// The widest form of the 8-bit to 32-bit row conversion that the processor offers, where the
// build has one: a lookup through a table of 256 colours is a gather, which AVX2 does no faster
// than plain loads, while AVX-512's byte permutes look up 64 indices in a few instructions.
#pragma once

#include <cstdint>

namespace zelvane::memory_gdi {

// destination[x] = colours[source[x]] for the leading x of the row that the wide form covers;
// returns how many that is (at most count), 0 where the processor or the build has no wide form.
// The caller converts the rest. `streamed` writes the pixels past the cache, in whole lines (the
// few before the first line boundary plainly): for a target larger than the cache, which each
// line would otherwise be read into before it is written.
std::int64_t ConvertRowWide(std::uint32_t* __restrict destination,
                            const std::uint8_t* __restrict source, std::int64_t count,
                            const std::uint32_t* __restrict colours, bool streamed);

// destination[x] = pixels[x / scale] for the destination pixels of the leading whole groups of 16
// source pixels (16 * scale destination pixels each) of the `count` given; returns how many
// source pixels that is, 0 where the processor or the build has no wide form or scale is not 2
// to 8. The caller repeats the rest.
std::int64_t RepeatPixelsWide(std::uint32_t* __restrict destination,
                              const std::uint32_t* __restrict pixels, std::int64_t count,
                              std::int64_t scale);

// destination[x] = pixels[x] for the leading x of the row that the wide form covers, streamed
// past the cache as ConvertRowWide's `streamed` is; returns how many that is, 0 where the
// processor or the build has no wide form. The caller copies the rest.
std::int64_t StreamRowWide(std::uint32_t* __restrict destination,
                           const std::uint32_t* __restrict pixels, std::int64_t count);

// Puts every streamed store before it in memory, for whoever reads the target next. Once per
// call that streams, not per row: a fence waits for the lines in flight, and one after each row
// of a 3840 x 2160 stretch took half its time.
void FinishStreamedRows();

}  // namespace zelvane::memory_gdi
