// The window's size, delivered as single-precision pixels, turned into the 16-bit counts the
// renderer draws with.
#pragma once

#include <cstdint>

namespace zelvane {

// Which side of the window a size is, and what asked for it: `twips` at the display's `dpi`.
// The overflow's message names them, so that a user can see what made the window too large.
struct WindowSide {
    const char* name;  // "width" or "height"
    std::int32_t twips;
    int dpi;
};

// Rounds `pixels` to the nearest integer, halves to the even neighbour. A result outside
// -32768..32767, or a value that is not a number, raises an overflow RuntimeError that names
// the rounded count (the value itself when it is far outside 16 bits) and the `side`.
std::int16_t ToPixelCount(float pixels, const WindowSide& side);

}  // namespace zelvane
