// The icon files: the committed ones are what the generator writes, and what it writes reads
// back as the flame picture through readers of its own: libpng for the PNGs, icoutils' icotool
// for the Windows icon.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/flame_icon.h"
#include "tools/icon_files.h"

namespace zelvane::tools {
namespace {

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t Le16(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8;
}
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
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

// ---- Pictures as a reader gives them: 8-bit RGBA, top row first.

struct Picture {
    int size = 0;
    Bytes rgba;
};

// Decodes a PNG with libpng into `picture`; the file itself must be 8-bit RGBA.
void DecodePng(const Bytes& file, Picture& picture) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&png, file.data(), file.size()), 0) << png.message;
    EXPECT_EQ(png.format, PNG_FORMAT_RGBA) << "the file is not 8-bit RGBA";
    ASSERT_EQ(png.width, png.height);
    png.format = PNG_FORMAT_RGBA;
    picture.size = static_cast<int>(png.width);
    picture.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    ASSERT_NE(png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr), 0)
        << png.message;
}

// The picture of palette indices index(x, y) at `size`, index 0 transparent.
template <typename Index>
Picture PictureOf(int size, Index index) {
    Picture picture{size, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int i = index(x, y);
            const IconColour colour = kFlameIconColours.at(static_cast<std::size_t>(i));
            picture.rgba.insert(
                picture.rgba.end(),
                {i == 0 ? std::uint8_t{0} : colour.red, i == 0 ? std::uint8_t{0} : colour.green,
                 i == 0 ? std::uint8_t{0} : colour.blue,
                 i == 0 ? std::uint8_t{0} : std::uint8_t{0xFF}});
        }
    }
    return picture;
}

// The flame at a whole multiple of its size, each of its pixels a square block.
Picture FlamePicture(int size) {
    return PictureOf(size, [size](int x, int y) {
        return FlameIconIndex(x * kFlameIconSize / size, y * kFlameIconSize / size);
    });
}

const std::uint8_t* PixelOf(const Picture& picture, int x, int y) {
    return picture.rgba.data() + 4 * (static_cast<std::size_t>(y * picture.size + x));
}

// The same picture: each pixel equally transparent and, where shown, of the same colour.
void ExpectSamePicture(const Picture& found, const Picture& expected) {
    ASSERT_EQ(found.size, expected.size);
    ASSERT_EQ(found.rgba.size(), expected.rgba.size());
    for (int y = 0; y < found.size; ++y) {
        for (int x = 0; x < found.size; ++x) {
            const std::uint8_t* got = PixelOf(found, x, y);
            const std::uint8_t* want = PixelOf(expected, x, y);
            ASSERT_EQ(got[3], want[3]) << "alpha of pixel " << x << "," << y;
            if (want[3] != 0) {
                ASSERT_TRUE(std::equal(got, got + 3, want))
                    << "colour of pixel " << x << "," << y << ": " << int{got[0]} << ","
                    << int{got[1]} << "," << int{got[2]} << " for " << int{want[0]} << ","
                    << int{want[1]} << "," << int{want[2]};
            }
        }
    }
}

// ---- .ico: read by icotool, which lists the icon's directory and turns each image (its colour
// plane through its palette, under its mask) into a PNG.

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// A file of the temporary directory for this test alone: ctest runs the tests side by side.
std::string TempPath(const std::string& suffix) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return testing::TempDir() + "zelvane_" + name + suffix;
}

// The generator's icon as a file for icotool.
std::string IcoPath() {
    const std::string path = TempPath(".ico");
    WriteFile(path, IcoFile());
    return path;
}

void Icotool(const std::string& arguments, std::string& output) {
    if (std::string(ZELVANE_ICOTOOL).empty()) {
        GTEST_SKIP() << "icotool (icoutils) was not found when the build was configured";
    }
    const std::string command = Quoted(ZELVANE_ICOTOOL) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << command;
    char buffer[256];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    ASSERT_EQ(pclose(pipe), 0) << command << ":\n" << output;
}

// Image `index` (from 1) of the icon, as icotool reads it.
void IcoImage(int index, Picture& picture) {
    const std::string png = TempPath("_" + std::to_string(index) + ".png");
    std::string output;
    ASSERT_NO_FATAL_FAILURE(Icotool(
        "-x --index=" + std::to_string(index) + " -o " + Quoted(png) + " " + Quoted(IcoPath()),
        output));
    ASSERT_NO_FATAL_FAILURE(DecodePng(ReadFile(png), picture)) << "icon image " << index;
}

// What the Windows resource compiler copies into the executable, and check_executable.sh
// finds there.
TEST(IcoFile, IcotoolListsTheThreeImages) {
    std::string listed;
    ASSERT_NO_FATAL_FAILURE(Icotool("-l " + Quoted(IcoPath()), listed));
    EXPECT_EQ(listed,
              "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16\n"
              "--icon --index=2 --width=16 --height=16 --bit-depth=4 --palette-size=16\n"
              "--icon --index=3 --width=32 --height=32 --bit-depth=1 --palette-size=2\n");
}

// The directory's sizes and offsets lay the images end to end, each header counting its colour
// plane and mask in its height.
TEST(IcoFile, ListsThreeImagesBackToBack) {
    const Bytes ico = IcoFile();
    ASSERT_EQ(Le16(ico, 2), 1u);  // icon
    ASSERT_EQ(Le16(ico, 4), 3u);
    std::size_t next = 6 + 16 * 3;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t entry = 6 + 16 * i;
        const std::size_t offset = Le32(ico, entry + 12);
        EXPECT_EQ(offset, next);
        EXPECT_EQ(Le32(ico, offset + 8), 2u * ico.at(entry));
        next += Le32(ico, entry + 8);
    }
    EXPECT_EQ(next, ico.size());
}

TEST(IcoFile, LargeColourImageIsTheFlameUpright) {
    Picture image;
    ASSERT_NO_FATAL_FAILURE(IcoImage(1, image));
    ExpectSamePicture(image, FlamePicture(kFlameIconSize));
}

// White where the flame is, but for a black band of its middle colours (6 to 8).
TEST(IcoFile, MonochromeImageIsTheFlameWithItsInnerBand) {
    Picture image;
    ASSERT_NO_FATAL_FAILURE(IcoImage(3, image));
    Picture expected = FlamePicture(kFlameIconSize);
    for (int y = 0; y < kFlameIconSize; ++y) {
        for (int x = 0; x < kFlameIconSize; ++x) {
            const int index = FlameIconIndex(x, y);
            if (index != 0) {
                const std::uint8_t grey = index >= 6 && index <= 8 ? 0 : 0xFF;
                const auto pixel = 4 * static_cast<std::size_t>(y * kFlameIconSize + x);
                std::fill_n(expected.rgba.begin() + static_cast<std::ptrdiff_t>(pixel), 3, grey);
            }
        }
    }
    ExpectSamePicture(image, expected);
}

TEST(IcoFile, SmallerImagesShowTheFlameOnATransparentGround) {
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        Picture image;
        ASSERT_NO_FATAL_FAILURE(IcoImage(index, image));
        const int last = image.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}}) {
            EXPECT_EQ(PixelOf(image, x, y)[3], 0) << "corner " << x << "," << y;
        }
        // The heart of the flame, low in the middle, is shown and not black.
        const std::uint8_t* heart = PixelOf(image, image.size / 2, image.size * 3 / 4);
        EXPECT_EQ(heart[3], 0xFF);
        EXPECT_NE(heart[0] + heart[1] + heart[2], 0);
    }
}

// ---- PNG, read by libpng.

class ThemePng : public testing::TestWithParam<int> {};

// Each size is the flame: the 32x32 picture with every pixel a square block at the larger sizes,
// and the Windows icon's own small image at 16.
TEST_P(ThemePng, IsAnRgbaImageOfTheFlame) {
    const int size = GetParam();
    Picture png;
    ASSERT_NO_FATAL_FAILURE(DecodePng(PngFile(FlameImageOfSize(size)), png));
    Picture expected;
    if (size == kFlameIconSize / 2) {
        ASSERT_NO_FATAL_FAILURE(IcoImage(2, expected));
    } else {
        expected = FlamePicture(size);
    }
    ExpectSamePicture(png, expected);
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
