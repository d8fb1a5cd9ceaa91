#include "tests/e2e/x_picture.h"

#include <X11/Xutil.h>

#include <cstdint>

namespace zelvane::e2e {
namespace {

// One channel of an X pixel as 8 bits: its bits at the top, repeated below them, so that the
// channel's full level is 255 at every depth (31 of 5 bits is 255, 1023 of 10 bits too). The
// mask is read once a picture, not once a pixel: the watch reads a picture at every frame.
class Channel {
public:
    explicit Channel(unsigned long mask) : mask_(mask) {
        if (mask == 0) {
            return;
        }
        while (((mask >> shift_) & 1) == 0) {
            ++shift_;
        }
        while (((mask >> (shift_ + bits_)) & 1) != 0) {
            ++bits_;
        }
    }

    std::uint8_t Level(unsigned long pixel) const {
        if (bits_ == 0) {
            return 0;
        }
        const unsigned long value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) {
            return static_cast<std::uint8_t>(value >> (bits_ - 8));
        }
        unsigned long level = 0;
        for (int filled = 0; filled < 8; filled += bits_) {
            level = (level << bits_) | value;
        }
        return static_cast<std::uint8_t>(level >> ((8 + bits_ - 1) / bits_ * bits_ - 8));
    }

private:
    unsigned long mask_;
    int shift_ = 0;
    int bits_ = 0;
};

}  // namespace

std::optional<Picture> ReadPicture(Display* display, Drawable drawable, int width, int height,
                                   const Visual* visual) {
    if (visual == nullptr || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    const Channel red(visual->red_mask);
    const Channel green(visual->green_mask);
    const Channel blue(visual->blue_mask);
    Picture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back(Rgb{red.Level(pixel), green.Level(pixel), blue.Level(pixel)});
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace zelvane::e2e
