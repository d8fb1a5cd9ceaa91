// A drawable's pixels read from the X server as 8-bit red, green and blue: the one reader of
// the harness's pictures, for the window's suites and the hack's alike.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

// The `width` x `height` pixels at the drawable's top-left corner, each channel read through
// `visual`'s masks at whatever depth it has. An image of a pixmap carries no colour masks (a
// pixmap has no visual), so they are always the visual's: that of the window the drawable
// holds the contents of. Nothing when the server cannot give the image, or without a visual.
std::optional<Picture> ReadPicture(Display* display, Drawable drawable, int width, int height,
                                   const Visual* visual);

}  // namespace zelvane::e2e
