// The icon files: the committed ones are what the generator writes, and what it writes reads
// back, by an independent reading of each format, as the flame picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

#include "assets/flame_icon.h"
#include "tools/icon_files.h"

namespace zelvane::tools {
namespace {

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8;
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}
std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
           std::uint32_t{b.at(at + 2)} << 8 | std::uint32_t{b.at(at + 3)};
}

struct CommittedFile {
    const char* name;
    Bytes (*generate)();
};

void PrintTo(const CommittedFile& file, std::ostream* out) {
    *out << file.name;
}

class CommittedIconFile : public testing::TestWithParam<CommittedFile> {};

TEST_P(CommittedIconFile, IsTheGeneratorsOutput) {
    const Bytes committed = ReadFile(std::string(ZELVANE_ASSETS_DIR) + "/" + GetParam().name);
    ASSERT_FALSE(committed.empty()) << "missing " << GetParam().name;
    EXPECT_TRUE(committed == GetParam().generate())
        << GetParam().name << " is stale: regenerate it with zelvane_make_icon";
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedIconFile,
                         testing::Values(CommittedFile{"zelvane.ico", IcoFile},
                                         CommittedFile{"zelvane.png", PngFile}),
                         [](const testing::TestParamInfo<CommittedFile>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// ---- .ico: a directory of three bitmaps, each stored bottom row first over its mask.

struct IcoImage {
    int size;
    int bits;
    std::size_t offset;  // of its BITMAPINFOHEADER
};

IcoImage DirectoryEntry(const Bytes& ico, std::size_t i) {
    const std::size_t entry = 6 + 16 * i;
    return IcoImage{ico.at(entry) == 0 ? 256 : ico.at(entry),
                    static_cast<int>(Le16(ico, entry + 6)), Le32(ico, entry + 12)};
}

// Palette index and mask bit of pixel (x, y), y = 0 the top row.
std::pair<int, int> IcoPixel(const Bytes& ico, const IcoImage& image, int x, int y) {
    const std::size_t colours = std::size_t{1} << image.bits;
    const std::size_t row_bytes = static_cast<std::size_t>((image.size * image.bits + 31) / 32 * 4);
    const std::size_t mask_row_bytes = static_cast<std::size_t>((image.size + 31) / 32 * 4);
    const std::size_t colour_plane = image.offset + 40 + 4 * colours;
    const std::size_t mask_plane = colour_plane + row_bytes * static_cast<std::size_t>(image.size);
    const auto stored_row = static_cast<std::size_t>(image.size - 1 - y);
    const auto bit = static_cast<std::size_t>(x * image.bits);
    const int byte = ico.at(colour_plane + stored_row * row_bytes + bit / 8);
    const int index =
        (byte >> (8 - image.bits - static_cast<int>(bit % 8))) & ((1 << image.bits) - 1);
    const int mask_byte =
        ico.at(mask_plane + stored_row * mask_row_bytes + static_cast<std::size_t>(x / 8));
    return {index, (mask_byte >> (7 - x % 8)) & 1};
}

TEST(IcoFile, ListsThreeImagesBackToBack) {
    const Bytes ico = IcoFile();
    ASSERT_EQ(Le16(ico, 2), 1u);  // icon
    ASSERT_EQ(Le16(ico, 4), 3u);
    const struct { int size, bits, colours; } expected[] = {{32, 4, 16}, {16, 4, 16}, {32, 1, 2}};
    std::size_t next = 6 + 16 * 3;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const IcoImage image = DirectoryEntry(ico, i);
        EXPECT_EQ(image.size, expected[i].size);
        EXPECT_EQ(image.bits, expected[i].bits);
        EXPECT_EQ(ico.at(6 + 16 * i + 2), expected[i].colours);
        EXPECT_EQ(image.offset, next);
        // The header's height counts the colour plane and the mask.
        EXPECT_EQ(Le32(ico, image.offset + 8), 2u * static_cast<std::uint32_t>(image.size));
        EXPECT_EQ(Le16(ico, image.offset + 14), static_cast<std::uint32_t>(image.bits));
        next += Le32(ico, 6 + 16 * i + 8);
    }
    EXPECT_EQ(next, ico.size());
}

TEST(IcoFile, LargeColourImageIsTheFlameUpright) {
    const Bytes ico = IcoFile();
    const IcoImage image = DirectoryEntry(ico, 0);
    for (int y = 0; y < kFlameIconSize; ++y) {
        for (int x = 0; x < kFlameIconSize; ++x) {
            const auto [index, mask] = IcoPixel(ico, image, x, y);
            ASSERT_EQ(index, FlameIconIndex(x, y)) << "x " << x << " y " << y;
            ASSERT_EQ(mask, FlameIconIndex(x, y) == 0 ? 1 : 0) << "x " << x << " y " << y;
        }
    }
    // The colour table is the flame's, in blue-green-red order.
    const std::size_t table = image.offset + 40;
    EXPECT_EQ(ico.at(table + 4 * 15 + 0), kFlameIconColours[15].blue);
    EXPECT_EQ(ico.at(table + 4 * 15 + 2), kFlameIconColours[15].red);
}

TEST(IcoFile, SmallerImagesShowTheFlameOnATransparentGround) {
    const Bytes ico = IcoFile();
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        const IcoImage image = DirectoryEntry(ico, i);
        const int last = image.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}}) {
            EXPECT_EQ(IcoPixel(ico, image, x, y), std::pair(0, 1)) << "corner " << x << "," << y;
        }
        // The heart of the flame, low in the middle, is shown and not black.
        const auto [index, mask] = IcoPixel(ico, image, image.size / 2, image.size * 3 / 4);
        EXPECT_EQ(mask, 0);
        EXPECT_NE(index, 0);
    }
}

// ---- PNG: chunks with CRCs; the pixels deflated, one filter byte a row.

struct PngContents {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes rows;  // each behind its filter byte
};

// ---- An inflater for the two kinds of block an encoder without its own Huffman tables writes:
// stored, and in deflate's fixed code (RFC 1951, 3.2.4 and 3.2.6).

class BitReader {
public:
    BitReader(const Bytes& data, std::size_t at) : data_(data), bit_(8 * at) {}
    std::uint32_t Bits(int count) {  // least significant first
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= Bit() << i;
        }
        return value;
    }
    std::uint32_t Code(int count) {  // most significant first
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = value << 1 | Bit();
        }
        return value;
    }
    void ToByte() { bit_ = (bit_ + 7) / 8 * 8; }
    void Skip(std::size_t bytes) { bit_ += 8 * bytes; }
    std::size_t At() const { return bit_ / 8; }

private:
    std::uint32_t Bit() {
        const std::uint32_t bit = (data_.at(bit_ / 8) >> (bit_ % 8)) & 1u;
        ++bit_;
        return bit;
    }
    const Bytes& data_;
    std::size_t bit_;
};

std::uint32_t FixedSymbol(BitReader& bits) {
    std::uint32_t code = bits.Code(7);
    if (code <= 0x17) {
        return 256 + code;
    }
    code = code << 1 | bits.Code(1);
    if (code >= 0x30 && code <= 0xBF) {
        return code - 0x30;
    }
    if (code >= 0xC0 && code <= 0xC7) {
        return 280 + code - 0xC0;
    }
    code = code << 1 | bits.Code(1);
    return 144 + code - 0x190;
}

void Inflate(const Bytes& zlib, std::size_t at, Bytes& out, std::size_t& end) {
    static constexpr int kLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kDistanceBase[] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    BitReader bits(zlib, at);
    for (bool final = false; !final;) {
        final = bits.Bits(1) == 1;
        const std::uint32_t type = bits.Bits(2);
        ASSERT_LE(type, 1u) << "a block with its own Huffman tables";
        if (type == 0) {
            bits.ToByte();
            const std::size_t start = bits.At();
            const std::size_t length = Le16(zlib, start);
            EXPECT_EQ(Le16(zlib, start + 2), ~length & 0xFFFFu);
            ASSERT_LE(start + 4 + length, zlib.size());
            out.insert(out.end(), zlib.begin() + static_cast<std::ptrdiff_t>(start + 4),
                       zlib.begin() + static_cast<std::ptrdiff_t>(start + 4 + length));
            bits.Skip(4 + length);
            continue;
        }
        for (std::uint32_t symbol = FixedSymbol(bits); symbol != 256; symbol = FixedSymbol(bits)) {
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            ASSERT_LE(symbol, 285u);
            const int length_code = static_cast<int>(symbol) - 257;
            const int length_extra = length_code < 8 || length_code == 28 ? 0 : length_code / 4 - 1;
            const std::size_t length =
                static_cast<std::size_t>(kLengthBase[length_code]) + bits.Bits(length_extra);
            const int distance_code = static_cast<int>(bits.Code(5));
            ASSERT_LE(distance_code, 29);
            const int distance_extra = distance_code < 4 ? 0 : distance_code / 2 - 1;
            const std::size_t distance =
                static_cast<std::size_t>(kDistanceBase[distance_code]) + bits.Bits(distance_extra);
            ASSERT_LE(distance, out.size()) << "a match before the start";
            for (std::size_t i = 0; i < length; ++i) {
                out.push_back(out[out.size() - distance]);
            }
        }
    }
    bits.ToByte();
    end = bits.At();
}

// Reads the chunks and inflates the pixels, checking every CRC and the checksum on the way.
void ReadPng(const Bytes& png, PngContents& contents) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

    Bytes zlib;
    std::size_t at = 8;
    std::string types;
    while (at + 12 <= png.size()) {
        const std::size_t length = Be32(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        types += type + " ";
        const Bytes body(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                         png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        if (type == "IHDR") {
            contents.width = Be32(body, 0);
            contents.height = Be32(body, 4);
            EXPECT_EQ(body.at(8), 8);  // bits per channel
            EXPECT_EQ(body.at(9), 6);  // RGBA
        }
        if (type == "IDAT") {
            zlib.insert(zlib.end(), body.begin(), body.end());
        }
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = at + 4; i < at + 8 + length; ++i) {
            crc ^= png[i];
            for (int k = 0; k < 8; ++k) {
                crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            }
        }
        EXPECT_EQ(Be32(png, at + 8 + length), ~crc) << type;
        at += 12 + length;
    }
    EXPECT_EQ(types, "IHDR IDAT IEND ");
    EXPECT_EQ(at, png.size());
    // Every PNG ends in the same twelve bytes; their CRC is the one every reader knows.
    EXPECT_EQ(Be32(png, png.size() - 4), 0xAE426082u);

    ASSERT_GE(zlib.size(), 6u);
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
    EXPECT_EQ(zlib[0] & 0x0F, 8);  // deflate
    std::size_t end = 0;
    ASSERT_NO_FATAL_FAILURE(Inflate(zlib, 2, contents.rows, end));
    ASSERT_EQ(end + 4, zlib.size());
    const std::size_t block = end;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : contents.rows) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    EXPECT_EQ(Be32(zlib, block), b << 16 | a);
}

// Checks that pixel (x, y) of the PNG shows palette index `index` (0: transparent).
void ExpectPngPixel(const PngContents& png, int x, int y, int index) {
    const std::size_t row = static_cast<std::size_t>(y) * (1 + png.width * 4);
    const std::size_t pixel = row + 1 + static_cast<std::size_t>(x) * 4;
    const IconColour colour = kFlameIconColours.at(static_cast<std::size_t>(index));
    ASSERT_EQ(png.rows.at(pixel + 3), index == 0 ? 0 : 255) << "alpha at " << x << "," << y;
    if (index != 0) {
        ASSERT_EQ(png.rows[pixel], colour.red) << x << "," << y;
        ASSERT_EQ(png.rows[pixel + 1], colour.green) << x << "," << y;
        ASSERT_EQ(png.rows[pixel + 2], colour.blue) << x << "," << y;
    }
}

class ThemePng : public testing::TestWithParam<int> {};

// Each size is the flame: the 32x32 picture with every pixel a square block at the larger sizes,
// and the Windows icon's own small image at 16.
TEST_P(ThemePng, IsAnRgbaImageOfTheFlame) {
    const int size = GetParam();
    PngContents png;
    ASSERT_NO_FATAL_FAILURE(ReadPng(PngFile(FlameImageOfSize(size)), png));
    ASSERT_EQ(png.width, static_cast<std::uint32_t>(size));
    ASSERT_EQ(png.height, static_cast<std::uint32_t>(size));
    ASSERT_EQ(png.rows.size(), static_cast<std::size_t>(size) * (1 + 4 * size));
    const Bytes ico = IcoFile();
    for (int y = 0; y < size; ++y) {
        ASSERT_EQ(png.rows[static_cast<std::size_t>(y) * (1 + 4 * size)], 0) << "filter of " << y;
        for (int x = 0; x < size; ++x) {
            int index = 0;
            if (size == 16) {
                const auto [ico_index, mask] = IcoPixel(ico, DirectoryEntry(ico, 1), x, y);
                index = mask == 1 ? 0 : ico_index;
            } else {
                index = FlameIconIndex(x * kFlameIconSize / size, y * kFlameIconSize / size);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectPngPixel(png, x, y, index));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemePng, testing::ValuesIn(kThemeIconSizes));

TEST(ThemePng, ThirtyTwoIsTheCommittedPng) {
    EXPECT_TRUE(PngFile(FlameImageOfSize(32)) == PngFile());
}

TEST(ThemePng, OtherSizesAreRefused) {
    for (int size : {0, 24, 48, 96 + 1}) {
        EXPECT_THROW(FlameImageOfSize(size), std::invalid_argument) << size;
    }
}

}  // namespace
}  // namespace zelvane::tools
