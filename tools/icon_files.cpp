// Icon files by hand: a .ico is a directory of device-independent bitmaps, each a colour image
// over a 1-bit transparency mask; the PNG keeps its pixels in one deflate block of deflate's own
// fixed code, which every reader accepts.
#include "tools/icon_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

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

void PutU32BigEndian(Bytes& out, std::uint32_t value) {
    PutU8(out, value >> 24);
    PutU8(out, value >> 16);
    PutU8(out, value >> 8);
    PutU8(out, value);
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

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data) {
    PutU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutU32BigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// Deflate bits go out least significant first; Huffman codes most significant bit first.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void Put(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) {
            PutBit((value >> i) & 1u);
        }
    }
    void PutCode(std::uint32_t code, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            PutBit((code >> i) & 1u);
        }
    }
    void Flush() {
        if (used_ > 0) {
            PutU8(out_, pending_);
            used_ = 0;
            pending_ = 0;
        }
    }

private:
    void PutBit(std::uint32_t bit) {
        pending_ |= bit << used_;
        if (++used_ == 8) {
            Flush();
        }
    }
    Bytes& out_;
    std::uint32_t pending_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of deflate.
void PutSymbol(BitWriter& bits, std::uint32_t symbol) {
    if (symbol < 144) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xC0 + symbol - 280, 8);
    }
}

// A code from a table of bases: the last base not above `value`, then the rest in extra bits.
template <std::size_t N>
void PutRanged(BitWriter& bits, std::uint32_t value, const std::array<std::uint16_t, N>& bases,
               const std::array<std::uint8_t, N>& extra, std::uint32_t first_code, bool distance) {
    std::size_t code = N - 1;
    while (bases[code] > value) {
        --code;
    }
    if (distance) {
        bits.PutCode(static_cast<std::uint32_t>(code), 5);
    } else {
        PutSymbol(bits, first_code + static_cast<std::uint32_t>(code));
    }
    bits.Put(value - bases[code], extra[code]);
}

void PutMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
    static constexpr std::array<std::uint16_t, 29> kLengthBases{
        3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<std::uint8_t, 29> kLengthExtra{
        0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<std::uint16_t, 30> kDistanceBases{
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<std::uint8_t, 30> kDistanceExtra{
        0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    PutRanged(bits, static_cast<std::uint32_t>(length), kLengthBases, kLengthExtra, 257, false);
    PutRanged(bits, static_cast<std::uint32_t>(distance), kDistanceBases, kDistanceExtra, 0, true);
}

// How far the bytes at `at` repeat those `distance` back, up to deflate's longest match.
std::size_t MatchLength(const Bytes& raw, std::size_t at, std::size_t distance) {
    std::size_t length = 0;
    while (at + length < raw.size() && length < 258 &&
           raw[at + length] == raw[at + length - distance]) {
        ++length;
    }
    return length;
}

// A zlib stream of one deflate block in the fixed code. An icon is made of runs of one colour
// and of rows that repeat the row above (the larger sizes repeat each row of the picture), so
// matches against the byte before, the pixel before and the row above find nearly all of it.
Bytes FixedCodeZlib(const Bytes& raw, std::size_t row_bytes) {
    Bytes out{0x78, 0x01};
    BitWriter bits(out);
    bits.Put(1, 1);  // the final block
    bits.Put(1, 2);  // in the fixed code
    std::size_t at = 0;
    while (at < raw.size()) {
        std::size_t best_length = 0;
        std::size_t best_distance = 0;
        for (std::size_t distance : {std::size_t{1}, std::size_t{4}, row_bytes}) {
            const std::size_t length = distance <= at ? MatchLength(raw, at, distance) : 0;
            if (length > best_length) {
                best_length = length;
                best_distance = distance;
            }
        }
        if (best_length >= 3) {
            PutMatch(bits, best_length, best_distance);
            at += best_length;
        } else {
            PutSymbol(bits, raw[at]);
            ++at;
        }
    }
    PutSymbol(bits, 256);  // end of block
    bits.Flush();
    PutU32BigEndian(out, Adler32(raw));
    return out;
}

// Eight-bit RGBA rows, each behind filter byte 0 (none).
Bytes PngPixels(const IconImage& image) {
    Bytes raw;
    for (int y = 0; y < image.size; ++y) {
        PutU8(raw, 0);
        for (int x = 0; x < image.size; ++x) {
            const std::size_t pixel = PixelAt(image.size, x, y);
            const IconColour colour = kFlameIconColours[image.indices[pixel]];
            const bool shown = !image.transparent[pixel];
            PutU8(raw, shown ? colour.red : 0u);
            PutU8(raw, shown ? colour.green : 0u);
            PutU8(raw, shown ? colour.blue : 0u);
            PutU8(raw, shown ? 0xFFu : 0u);
        }
    }
    return raw;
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

Bytes PngFile(const IconImage& image) {
    Bytes header;
    PutU32BigEndian(header, static_cast<std::uint32_t>(image.size));
    PutU32BigEndian(header, static_cast<std::uint32_t>(image.size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT",
             FixedCodeZlib(PngPixels(image), static_cast<std::size_t>(1 + 4 * image.size)));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace zelvane::tools
