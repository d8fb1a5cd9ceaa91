// The block that CreateDIBSection reads: a bitmap header followed by a full 256-entry colour
// table. The frame surface describes its section with it, and so do the tests' own bitmaps, so a
// header field is set in one place.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace zelvane {

struct SectionDescription {
    BITMAPINFO info;
    RGBQUAD more_colours[255];
};

// An uncompressed section of width x height pixels at bits_per_pixel, its colour table all zero
// and its image size left 0 (which an uncompressed section allows). A positive height stores the
// rows bottom-up, a negative one top-down.
SectionDescription DescribeSection(std::int32_t width, std::int32_t height, WORD bits_per_pixel);

}  // namespace zelvane
