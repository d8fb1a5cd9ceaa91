// The layout of a window's pixels as an image of its visual has them (the colour masks, the
// depth, the bits a pixel takes and their byte order), and the copy of the frame's 32-bit XRGB
// pixels into it. A 24-bit screen with the usual masks takes the frame as it is; a 15- or
// 16-bit screen, a 30-bit one, or masks in another order get each pixel packed anew.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

namespace zelvane {

class XPixelFormat {
public:
    // The format of `image`; throws PlatformError for a pixel size it cannot pack (1 or 4 bits).
    explicit XPixelFormat(const XImage& image);

    // Whether the image's pixels are the frame's own: bytes B, G, R, then one the window ignores.
    bool IsXrgb() const { return xrgb_; }

    // Packs `height` rows of `width` XRGB pixels, `xrgb_pitch` bytes apart, into `out`, whose
    // rows are `out_pitch` bytes apart.
    void Pack(const std::uint32_t* xrgb, int xrgb_pitch, int width, int height, char* out,
              int out_pitch) const;

private:
    using Channel = std::array<std::uint32_t, 256>;

    template <int kSize, bool kMostSignificantFirst>
    void PackRows(const std::uint32_t* xrgb, int xrgb_pitch, int width, int height, char* out,
                  int out_pitch) const;

    std::uint32_t PixelOf(std::uint32_t xrgb) const {
        return red_[(xrgb >> 16) & 0xff] | green_[(xrgb >> 8) & 0xff] | blue_[xrgb & 0xff] |
               opaque_;
    }

    Channel red_{};
    Channel green_{};
    Channel blue_{};
    std::uint32_t opaque_ = 0;  // bits of the depth outside the colour masks: alpha, when any
    int bytes_per_pixel_ = 4;
    bool most_significant_first_ = false;
    bool xrgb_ = false;
};

}  // namespace zelvane
