/*
 * Makes an in-memory bitmap that graphics calls draw into through a device context, while the
 * tests read and write the same bytes directly. The target fills itself with a marker colour once
 * its section exists, and the whole-picture checks all read through At, so they compare colour
 * alone.
 */
#include "tests/render/pixel_target.h"

#include <stdexcept>

namespace zelvane::test {

SelectedSection::SelectedSection(const SectionDescription& description, const char* failure) {
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    section_ = dc_ != nullptr
                   ? CreateDIBSection(dc_, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0)
                   : nullptr;
    // A constructor that throws never gets its destructor run, so the context is released here.
    if (section_ == nullptr) {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
        throw std::runtime_error(failure);
    }
    previous_ = SelectObject(dc_, section_);
    bits_ = static_cast<std::uint8_t*>(bits);
}

SelectedSection::~SelectedSection() {
    // GDI will not delete a bitmap still selected into a context, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(section_);
    DeleteDC(dc_);
}

// The negative height puts row 0 first in memory.
PixelTarget::PixelTarget(std::int32_t width, std::int32_t height)
    : section_(DescribeSection(width, -height, 32), "cannot make the 32-bit target bitmap"),
      bits_(section_.Bits()),
      width_(width),
      height_(height) {
    Fill(kUntouched);
}

void PixelTarget::Fill(std::uint32_t rgb) {
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            Set(x, y, rgb);
        }
    }
}

void PixelTarget::Set(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
    // Rows of 4-byte pixels need no padding: at width 401, column 2 of row 1 starts at byte 1612.
    std::uint8_t* pixel = bits_ + (y * width_ + x) * 4;  // bytes B, G, R, reserved
    pixel[0] = static_cast<std::uint8_t>(rgb);
    pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
    pixel[2] = static_cast<std::uint8_t>(rgb >> 16);
    pixel[3] = 0;
}

std::uint32_t PixelTarget::At(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* pixel = bits_ + (y * width_ + x) * 4;  // bytes B, G, R, reserved
    return std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[0];
}

std::vector<std::uint32_t> PixelTarget::Pixels() const {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            pixels.push_back(At(x, y));
        }
    }
    return pixels;
}

// A pixel drawn in exactly kUntouched still counts as untouched.
bool PixelTarget::Untouched() const {
    for (const std::uint32_t pixel : Pixels()) {
        if (pixel != kUntouched) {
            return false;
        }
    }
    return true;
}

}  // namespace zelvane::test
