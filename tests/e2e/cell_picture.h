// A saver's picture is the fire's field drawn in square blocks of pixels standing on the
// bottom edge from the left, the part cells at the top and the right edge left black. Read back as
// one pixel a cell, it is judged by the same rules as the window's fire. The one judge of cells,
// for every saver: the hack's, the Windows saver's.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

// Where the picture first breaks the cells of `cell` pixels, in words: a pixel not of its
// cell's colour, or one of the part cells not black. Empty when it holds them.
std::string FirstBrokenCell(const Picture& picture, int cell);

// The field of `picture` at `cell` pixels a cell; none when it breaks the cells.
std::optional<Picture> CellField(const Picture& picture, int cell);

// The largest cell size a saver takes (1 to 8) at which the picture is a field of cells: the
// size it was drawn at (every picture is one at 1).
int DrawnCellSize(const Picture& picture);

// Whether the bottom row of cells is lit down to the bottom edge: a run has drawn at this size.
bool BottomLit(const Picture& picture, int cell);

}  // namespace zelvane::e2e
