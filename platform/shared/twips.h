// Twips, the unit the window's size is given in: 1/1440 inch, so 15 twips are one pixel at
// 96 dots per inch. Every runtime turns them into pixels at its display's resolution here.
#pragma once

#include <cstdint>

namespace zelvane {

inline constexpr int kTwipsPerInch = 1440;
// The resolution a display has when it says nothing of its own.
inline constexpr int kDefaultDpi = 96;

// `twips` in pixels at `dpi` (greater than 0), rounded to the nearest pixel with halves away
// from zero, as Windows' MulDiv rounds: 6015 twips are 401 pixels at 96 dpi, 602 at 144.
int TwipsToPixels(std::int32_t twips, int dpi);

}  // namespace zelvane
