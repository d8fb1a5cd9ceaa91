// The window's size, delivered as single-precision pixels, turned into the 16-bit counts the
// renderer draws with.
#pragma once

#include <cstdint>

namespace zelvane {

// Rounds `pixels` to the nearest integer, halves to the even neighbour. A result outside
// -32768..32767, or a value that is not a number, raises an overflow RuntimeError.
std::int16_t ToPixelCount(float pixels);

}  // namespace zelvane
