// The header fields of a device-independent bitmap section.
#include "render/section_description.h"

namespace zelvane {

// BITMAPINFO ends in a single RGBQUAD, so more_colours must follow it without padding for the
// colour table to be 256 contiguous entries.
static_assert(sizeof(SectionDescription) == sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));

SectionDescription DescribeSection(std::int32_t width, std::int32_t height, WORD bits_per_pixel) {
    // Zeroing also leaves biClrUsed 0, which at 8 bits per pixel means the full 256-entry table.
    SectionDescription description{};
    BITMAPINFOHEADER& header = description.info.bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bits_per_pixel;
    header.biCompression = BI_RGB;
    return description;
}

}  // namespace zelvane
