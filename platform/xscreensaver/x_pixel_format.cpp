// Each channel's 256 levels are scaled once, to the nearest of the levels its mask holds, and
// shifted into place; a pixel is then three look-ups. The bytes are written in the image's own
// order, which is the server's, and need not be this machine's.
#include "platform/xscreensaver/x_pixel_format.h"

#include <bit>
#include <cstring>
#include <string>

#include "platform/shared/platform_error.h"

namespace zelvane {
namespace {

// Shifting the mask down by its trailing zeros leaves the channel's highest level, so the mask's
// bits have to be adjacent. For 0xf800 the shift is 11 and the top 31; level 128 gives (128 * 31 +
// 127) / 255 = 16, stored as 0x8000.
std::array<std::uint32_t, 256> ChannelOf(unsigned long mask) {
    std::array<std::uint32_t, 256> levels{};
    const auto bits = static_cast<std::uint32_t>(mask);
    // With no bits set the trailing-zero count would be 32, a shift a 32-bit value does not allow;
    // the all-zero table adds nothing when PixelOf ORs the channels.
    if (bits == 0) {
        return levels;
    }
    const int shift = std::countr_zero(bits);
    // 64 bits wide, because 255 times the top of a mask wider than 24 bits overflows 32.
    const std::uint64_t top = bits >> shift;
    for (std::uint32_t level = 0; level < 256; ++level) {
        // Adding 127 before the division rounds to the nearest level; 0 still maps to 0 and 255 to
        // exactly the top.
        levels[level] = static_cast<std::uint32_t>(((level * top + 127) / 255) << shift);
    }
    return levels;
}

bool ThisMachineIsLittleEndian() {
    return std::endian::native == std::endian::little;
}

}  // namespace

XPixelFormat::XPixelFormat(const XImage& image)
    : red_(ChannelOf(image.red_mask)),
      green_(ChannelOf(image.green_mask)),
      blue_(ChannelOf(image.blue_mask)),
      most_significant_first_(image.byte_order == MSBFirst) {
    switch (image.bits_per_pixel) {
        case 8:
        case 16:
        case 24:
        case 32:
            bytes_per_pixel_ = image.bits_per_pixel / 8;
            break;
        default:
            throw PlatformError("the screen's pixels take " + std::to_string(image.bits_per_pixel) +
                                " bits each, which the hack cannot draw");
    }
    // Depth 32 is handled apart because shifting a 32-bit one by 32 is undefined.
    const std::uint32_t depth_bits =
        image.depth >= 32 ? 0xffffffffu : (std::uint32_t{1} << image.depth) - 1;
    // At depth 32 with the usual masks this is 0xff000000, which PixelOf sets in every pixel; at
    // depth 24 it is 0.
    opaque_ = depth_bits &
              ~static_cast<std::uint32_t>(image.red_mask | image.green_mask | image.blue_mask);
    // Holds only if a packed pixel would equal the frame's word: same masks, no extra bits to set,
    // and the image's byte order the same as this machine's.
    xrgb_ = bytes_per_pixel_ == 4 && image.red_mask == 0xff0000 && image.green_mask == 0xff00 &&
            image.blue_mask == 0xff && opaque_ == 0 &&
            most_significant_first_ != ThisMachineIsLittleEndian();
}

void XPixelFormat::Pack(const std::uint32_t* xrgb, int xrgb_pitch, int width, int height, char* out,
                        int out_pitch) const {
    // The key is twice the byte count, plus one for most significant first. The constructor admits
    // 1 to 4 bytes, so keys run from 2 to 9 and the default takes only 9.
    switch (bytes_per_pixel_ * 2 + (most_significant_first_ ? 1 : 0)) {
        case 2:
            return PackRows<1, false>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 3:
            return PackRows<1, true>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 4:
            return PackRows<2, false>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 5:
            return PackRows<2, true>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 6:
            return PackRows<3, false>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 7:
            return PackRows<3, true>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        case 8:
            return PackRows<4, false>(xrgb, xrgb_pitch, width, height, out, out_pitch);
        default:
            return PackRows<4, true>(xrgb, xrgb_pitch, width, height, out, out_pitch);
    }
}

// One instance per pixel size and byte order, so that the inner loop knows both.
template <int kSize, bool kMostSignificantFirst>
void XPixelFormat::PackRows(const std::uint32_t* xrgb, int xrgb_pitch, int width, int height,
                            char* out, int out_pitch) const {
    for (int y = 0; y < height; ++y) {
        // Both pitches count bytes, so rows are stepped through char pointers; any padding at a
        // row's end is left unwritten.
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const char*>(xrgb) + static_cast<std::ptrdiff_t>(y) * xrgb_pitch);
        auto* to =
            reinterpret_cast<unsigned char*>(out + static_cast<std::ptrdiff_t>(y) * out_pitch);
        for (int x = 0; x < width; ++x, to += kSize) {
            const std::uint32_t pixel = PixelOf(from[x]);
            for (int byte = 0; byte < kSize; ++byte) {
                // For the two-byte pixel 0x8410, most significant first writes 0x84 then 0x10; the
                // other order writes 0x10 first.
                const int place = kMostSignificantFirst ? kSize - 1 - byte : byte;
                to[byte] = static_cast<unsigned char>(pixel >> (8 * place));
            }
        }
    }
}

}  // namespace zelvane
