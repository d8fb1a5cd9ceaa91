// The icon files. A .ico is a directory of device-independent bitmaps, each a colour image over a
// 1-bit transparency mask, written here: the 16-colour and monochrome images that Windows shows
// are beyond what the common image libraries write. The PNGs are libpng's.
#include "tools/icon_files.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <png.h>

#include "assets/flame_icon.h"

namespace zelvane::tools {
namespace {

void PutU8(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
}

void PutU16(Bytes& out, std::uint32_t value) {
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value);
    PutU16(out, value >> 16);
}

std::size_t PixelAt(int size, int x, int y) {
    return static_cast<std::size_t>(y * size + x);
}

// ---- The pictures

IconImage BlankImage(int size, int bits_per_pixel) {
    const auto pixels = static_cast<std::size_t>(size * size);
    return IconImage{size, bits_per_pixel, std::vector<std::uint8_t>(pixels, 0),
                     std::vector<bool>(pixels, true)};
}

}  // namespace

IconImage FlameImage32() {
    IconImage image = BlankImage(kFlameIconSize, 4);
    for (int y = 0; y < kFlameIconSize; ++y) {
        for (int x = 0; x < kFlameIconSize; ++x) {
            const int index = FlameIconIndex(x, y);
            image.indices[PixelAt(kFlameIconSize, x, y)] = static_cast<std::uint8_t>(index);
            image.transparent[PixelAt(kFlameIconSize, x, y)] = index == 0;
        }
    }
    return image;
}

// Each pixel stands for a 2x2 block: shown when at least half of the block is flame, in the
// rounded mean of the flame's colours there, so that the small flame keeps its hot core.
IconImage FlameImage16() {
    constexpr int kSize = kFlameIconSize / 2;
    IconImage image = BlankImage(kSize, 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int count = 0;
            int sum = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int index = FlameIconIndex(2 * x + dx, 2 * y + dy);
                    count += index != 0 ? 1 : 0;
                    sum += index;
                }
            }
            if (count >= 2) {
                image.indices[PixelAt(kSize, x, y)] =
                    static_cast<std::uint8_t>((2 * sum + count) / (2 * count));
                image.transparent[PixelAt(kSize, x, y)] = false;
            }
        }
    }
    return image;
}

IconImage FlameImageOfSize(int size) {
    if (size == kFlameIconSize / 2) {
        return FlameImage16();
    }
    if (size < kFlameIconSize || size % kFlameIconSize != 0) {
        throw std::invalid_argument("the flame has no image of size " + std::to_string(size));
    }
    const IconImage source = FlameImage32();
    const int scale = size / kFlameIconSize;
    IconImage image = BlankImage(size, source.bits_per_pixel);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t from = PixelAt(kFlameIconSize, x / scale, y / scale);
            image.indices[PixelAt(size, x, y)] = source.indices[from];
            image.transparent[PixelAt(size, x, y)] = source.transparent[from];
        }
    }
    return image;
}

// White flame with a black band inside, so that the shape of the inner flame survives in two
// colours.
IconImage FlameImageMonochrome() {
    IconImage image = FlameImage32();
    image.bits_per_pixel = 1;
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        const std::uint8_t index = image.indices[i];
        image.indices[i] = !image.transparent[i] && (index < 6 || index > 8) ? 1 : 0;
    }
    return image;
}

namespace {

// ---- .ico

// Rows of a device-independent bitmap are stored bottom row first, each padded to 4 bytes.
std::size_t RowBytes(int size, int bits_per_pixel) {
    return static_cast<std::size_t>((size * bits_per_pixel + 31) / 32 * 4);
}

std::uint32_t ImageBytes(const IconImage& image) {
    const std::size_t colours = std::size_t{1} << image.bits_per_pixel;
    const auto rows = static_cast<std::size_t>(image.size);
    return static_cast<std::uint32_t>(40 + 4 * colours +
                                      rows * RowBytes(image.size, image.bits_per_pixel) +
                                      rows * RowBytes(image.size, 1));
}

void PutPalette(Bytes& out, int bits_per_pixel) {
    for (int i = 0; i < (1 << bits_per_pixel); ++i) {
        // Two colours are black and white; sixteen are the flame's.
        const IconColour colour =
            bits_per_pixel == 1 ? (i == 0 ? IconColour{0, 0, 0} : IconColour{0xFF, 0xFF, 0xFF})
                                : kFlameIconColours[static_cast<std::size_t>(i)];
        PutU8(out, colour.blue);
        PutU8(out, colour.green);
        PutU8(out, colour.red);
        PutU8(out, 0);
    }
}

// `bits` of `value` at pixel x of a row whose pixels are `bits_per_pixel` wide, high bits first.
void PutBits(Bytes& row, int x, int bits_per_pixel, std::uint32_t value) {
    const int bit = x * bits_per_pixel;
    const int shift = 8 - bits_per_pixel - bit % 8;
    row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(value << shift);
}

void PutPlane(Bytes& out, const IconImage& image, bool mask) {
    const int bits = mask ? 1 : image.bits_per_pixel;
    for (int y = image.size - 1; y >= 0; --y) {
        Bytes row(RowBytes(image.size, bits), 0);
        for (int x = 0; x < image.size; ++x) {
            const std::size_t pixel = PixelAt(image.size, x, y);
            PutBits(row, x, bits,
                    mask ? (image.transparent[pixel] ? 1u : 0u) : image.indices[pixel]);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// BITMAPINFOHEADER, colour table, colour plane, mask. The height counts both planes.
void PutImage(Bytes& out, const IconImage& image) {
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(image.size));
    PutU32(out, static_cast<std::uint32_t>(2 * image.size));
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(image.bits_per_pixel));
    PutU32(out, 0);  // BI_RGB
    PutU32(out, ImageBytes(image) - 40 - (4u << image.bits_per_pixel));
    for (int i = 0; i < 4; ++i) {
        PutU32(out, 0);  // resolution, colours used, colours important
    }
    PutPalette(out, image.bits_per_pixel);
    PutPlane(out, image, false);
    PutPlane(out, image, true);
}

// ---- PNG

// Eight-bit RGBA, top row first; the ground is transparent black.
Bytes RgbaPixels(const IconImage& image) {
    Bytes rgba;
    rgba.reserve(static_cast<std::size_t>(4 * image.size * image.size));
    for (std::size_t pixel = 0; pixel < image.indices.size(); ++pixel) {
        const IconColour colour = kFlameIconColours[image.indices[pixel]];
        const bool shown = !image.transparent[pixel];
        rgba.insert(
            rgba.end(),
            {shown ? colour.red : std::uint8_t{0}, shown ? colour.green : std::uint8_t{0},
             shown ? colour.blue : std::uint8_t{0}, shown ? std::uint8_t{0xFF} : std::uint8_t{0}});
    }
    return rgba;
}

}  // namespace

Bytes IcoFile() {
    const std::array<IconImage, 3> images{FlameImage32(), FlameImage16(), FlameImageMonochrome()};
    Bytes out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // an icon, not a cursor
    PutU16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        PutU8(out, static_cast<std::uint32_t>(image.size));
        PutU8(out, static_cast<std::uint32_t>(image.size));
        PutU8(out, 1u << image.bits_per_pixel);  // colours
        PutU8(out, 0);
        PutU16(out, 1);  // planes
        PutU16(out, static_cast<std::uint32_t>(image.bits_per_pixel));
        PutU32(out, ImageBytes(image));
        PutU32(out, offset);
        offset += ImageBytes(image);
    }
    for (const IconImage& image : images) {
        PutImage(out, image);
    }
    return out;
}

Bytes PngFile() {
    return PngFile(FlameImage32());
}

// libpng's simplified interface: it reports a failure in its message, not by a long jump.
Bytes PngFile(const IconImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size);
    png.height = static_cast<png_uint_32>(image.size);
    png.format = PNG_FORMAT_RGBA;
    const Bytes rgba = RgbaPixels(image);
    const auto row_stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    png_alloc_size_t size = 0;
    Bytes out;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), row_stride, nullptr) != 0) {
        out.resize(size);
        if (png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), row_stride,
                                      nullptr) != 0) {
            out.resize(size);
            return out;
        }
    }
    const std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("libpng cannot write the icon: " + message);
}

}  // namespace zelvane::tools
