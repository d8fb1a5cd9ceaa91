// A 32-bit top-down bitmap in a memory context: the kind of target a window or a screen offers,
// to present into and read back. The render tests' target, the presentation benchmarks' and the
// one the Windows saver's test copies the screen into, on the platform's own graphics calls.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "render/section_description.h"

namespace zelvane::test {

// A memory context with the section `description` describes selected into it, both let go with
// the object: what every bitmap of the tests' own is made of.
class SelectedSection {
public:
    // Throws std::runtime_error saying `failure` when the context or the section cannot be made.
    SelectedSection(const SectionDescription& description, const char* failure);
    ~SelectedSection();
    SelectedSection(const SelectedSection&) = delete;
    SelectedSection& operator=(const SelectedSection&) = delete;

    HDC Hdc() const { return dc_; }
    std::uint8_t* Bits() const { return bits_; }

private:
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint8_t* bits_ = nullptr;
};

// What a target pixel holds until something is drawn on it; blue, so never a fire colour.
inline constexpr std::uint32_t kUntouched = 0x123456;

// A memory context holding a 32-bit top-down section, every pixel kUntouched at first.
class PixelTarget {
public:
    PixelTarget(std::int32_t width, std::int32_t height);

    HDC Hdc() const { return section_.Hdc(); }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // The pixel at column x of row y (0 = top) as 0xRRGGBB.
    std::uint32_t At(std::int32_t x, std::int32_t y) const;
    // Draws 0xRRGGBB at column x of row y straight into the pixels.
    void Set(std::int32_t x, std::int32_t y, std::uint32_t rgb);
    // Draws 0xRRGGBB on every pixel.
    void Fill(std::uint32_t rgb);
    // Every pixel, row by row from the top.
    std::vector<std::uint32_t> Pixels() const;
    // True while no pixel has been drawn on.
    bool Untouched() const;

private:
    SelectedSection section_;
    std::uint8_t* bits_;
    std::int32_t width_;
    std::int32_t height_;
};

}  // namespace zelvane::test
