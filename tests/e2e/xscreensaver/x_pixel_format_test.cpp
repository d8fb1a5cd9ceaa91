// The frame's XRGB pixels packed into the pixel formats X servers have: 15, 16, 24 (in four
// bytes or three), 30 and 32 bits, masks in either order, and both byte orders (a server on a
// machine of the other order); Xvfb here offers only this machine's, so the table holds them.
// GoogleTest before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>
// clang-format off
#include "platform/xscreensaver/x_pixel_format.h"
// clang-format on

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelvane {
namespace {

struct Layout {
    int depth;
    int bits_per_pixel;
    int byte_order;
    unsigned long red;
    unsigned long green;
    unsigned long blue;
};

XImage ImageOf(const Layout& layout) {
    XImage image{};
    image.depth = layout.depth;
    image.bits_per_pixel = layout.bits_per_pixel;
    image.byte_order = layout.byte_order;
    image.red_mask = layout.red;
    image.green_mask = layout.green;
    image.blue_mask = layout.blue;
    return image;
}

constexpr Layout kXrgb{24, 32, LSBFirst, 0xff0000, 0xff00, 0xff};
constexpr Layout k565{16, 16, LSBFirst, 0xf800, 0x7e0, 0x1f};
constexpr Layout k555{15, 16, LSBFirst, 0x7c00, 0x3e0, 0x1f};
constexpr Layout k2101010{30, 32, LSBFirst, 0x3ff00000, 0xffc00, 0x3ff};

struct Case {
    const char* name;
    Layout layout;
    std::uint32_t xrgb;
    std::vector<unsigned char> bytes;
};

TEST(XPixelFormat, PacksEachLayoutsPixels) {
    const Case cases[] = {
        {"24 bits, as the frame", kXrgb, 0x123456, {0x56, 0x34, 0x12, 0x00}},
        {"24 bits, the other byte order",
         {24, 32, MSBFirst, 0xff0000, 0xff00, 0xff},
         0x123456,
         {0x00, 0x12, 0x34, 0x56}},
        {"24 bits, blue on top",
         {24, 32, LSBFirst, 0xff, 0xff00, 0xff0000},
         0x123456,
         {0x12, 0x34, 0x56, 0x00}},
        {"24 bits in three bytes",
         {24, 24, LSBFirst, 0xff0000, 0xff00, 0xff},
         0x123456,
         {0x56, 0x34, 0x12}},
        {"32 bits: the alpha opaque",
         {32, 32, LSBFirst, 0xff0000, 0xff00, 0xff},
         0xff0000,
         {0x00, 0x00, 0xff, 0xff}},
        {"16 bits, yellow", k565, 0xffff00, {0xe0, 0xff}},
        {"16 bits, the other byte order",
         {16, 16, MSBFirst, 0xf800, 0x7e0, 0x1f},
         0xffff00,
         {0xff, 0xe0}},
        // 128 of 255 is nearest 16 of 31 (15.56) and 32 of 63 (31.62).
        {"15 bits, the nearest level", k555, 0x808000, {0x00, 0x42}},
        {"16 bits, the nearest level", k565, 0x808000, {0x00, 0x84}},
        // 128 of 255 is 514 of 1023 (513.5, rounded up).
        {"30 bits", k2101010, 0xff8000, {0x00, 0x08, 0xf8, 0x3f}},
        {"8 bits, 3-3-2", {8, 8, LSBFirst, 0xe0, 0x1c, 0x03}, 0xffffff, {0xff}},
        {"black stays black", k565, 0x000000, {0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XImage image = ImageOf(c.layout);
        const XPixelFormat format(image);
        // Two rows of two pixels, the second pixel of each row the case's, with room between
        // rows of the output (a pitch wider than the row).
        const std::uint32_t frame[4] = {0, c.xrgb, 0, c.xrgb};
        const int size = static_cast<int>(c.bytes.size());
        const int pitch = 2 * size + 3;
        std::vector<unsigned char> out(static_cast<std::size_t>(2 * pitch), 0xaa);
        format.Pack(frame, 8, 2, 2, reinterpret_cast<char*>(out.data()), pitch);
        for (int row = 0; row < 2; ++row) {
            const auto begin = out.begin() + row * pitch + size;
            EXPECT_EQ(std::vector<unsigned char>(begin, begin + size), c.bytes) << "row " << row;
            EXPECT_EQ(out[static_cast<std::size_t>(row * pitch + 2 * size)], 0xaa)
                << "written past the row";
        }
    }
}

TEST(XPixelFormat, TakesTheFrameAsItIsOnlyInItsOwnLayout) {
    EXPECT_TRUE(XPixelFormat(ImageOf(kXrgb)).IsXrgb());
    for (const Layout& other : {Layout{24, 32, MSBFirst, 0xff0000, 0xff00, 0xff},
                                Layout{24, 32, LSBFirst, 0xff, 0xff00, 0xff0000},
                                Layout{32, 32, LSBFirst, 0xff0000, 0xff00, 0xff}, k565, k2101010}) {
        EXPECT_FALSE(XPixelFormat(ImageOf(other)).IsXrgb()) << other.depth << " bits";
    }
}

TEST(XPixelFormat, RefusesPixelsOfLessThanAByte) {
    EXPECT_THROW(XPixelFormat(ImageOf({4, 4, LSBFirst, 0x8, 0x6, 0x1})), std::runtime_error);
}

}  // namespace
}  // namespace zelvane
