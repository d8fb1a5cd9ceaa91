// The saver's picture is the fire's field drawn in square blocks of pixels standing on the
// bottom edge from the left, the part cells at the top and the right edge left black. Read back as
// one pixel a cell, it is judged by the same rules as the window's fire.
#pragma once

#include <optional>

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

// The field of `picture` at `cell` pixels a cell; none when a block is not one colour or a
// part cell is not black.
std::optional<Picture> CellField(const Picture& picture, int cell);

// Whether the bottom row of cells is lit down to the bottom edge: a run has drawn at this size.
bool BottomLit(const Picture& picture, int cell);

}  // namespace zelvane::e2e
