// Creation, row writes, presentation and release of the frame surface, on the platform's own
// graphics calls. Creation and release mirror each other: context, section, selection; then
// selection undone, section deleted, context deleted.
#include "render/frame_surface.h"

#include <utility>

#include "base/checked.h"
#include "platform/kernel.h"
#include "render/section_description.h"

namespace zelvane {
namespace {

std::array<RGBQUAD, 256> ColourTable(const std::array<PaletteEntry, 256>& palette) {
    std::array<RGBQUAD, 256> table{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = palette[i];
        table[i] = RGBQUAD{entry.blue, entry.green, entry.red, entry.reserved};
    }
    return table;
}

}  // namespace

std::optional<FrameSurface> FrameSurface::Create(std::int16_t width, std::int16_t height,
                                                 const std::array<PaletteEntry, 256>& palette) {
    // An empty picture has nothing to hold, and a negative height would turn the rows over.
    if (width < 1 || height < 1) {
        return std::nullopt;
    }
    FrameSurface surface;
    surface.width_ = width;
    surface.height_ = height;
    // Rows of 8-bit pixels are padded to whole 32-bit words.
    const std::int32_t row_bits = Add<std::int32_t>(Mul<std::int32_t>(width, 8), 31);
    surface.stride_ = Mul<std::int32_t>(row_bits / 32, 4);
    surface.size_image_ = Mul<std::int32_t>(height, surface.stride_);
    // A positive height: the rows are stored bottom-up. The colour table stays all zero here,
    // as the palette arrives through SetDIBColorTable.
    SectionDescription description = DescribeSection(width, height, 8);
    description.info.bmiHeader.biSizeImage = static_cast<DWORD>(surface.size_image_);

    surface.dc_ = CreateCompatibleDC(nullptr);
    if (surface.dc_ == nullptr) {
        return std::nullopt;
    }
    void* bits = nullptr;
    surface.bitmap_ =
        CreateDIBSection(surface.dc_, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (surface.bitmap_ == nullptr) {
        DeleteDC(std::exchange(surface.dc_, nullptr));
        return std::nullopt;
    }
    surface.bits_ = static_cast<std::uint8_t*>(bits);
    surface.previous_ = SelectObject(surface.dc_, surface.bitmap_);
    const std::array<RGBQUAD, 256> table = ColourTable(palette);
    SetDIBColorTable(surface.dc_, 0, 256, table.data());
    return surface;
}

FrameSurface::FrameSurface(FrameSurface&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)),
      bitmap_(std::exchange(other.bitmap_, nullptr)),
      previous_(std::exchange(other.previous_, nullptr)),
      bits_(std::exchange(other.bits_, nullptr)),
      width_(other.width_),
      height_(other.height_),
      stride_(other.stride_),
      size_image_(other.size_image_) {}

FrameSurface& FrameSurface::operator=(FrameSurface&& other) noexcept {
    if (this != &other) {
        Release();
        dc_ = std::exchange(other.dc_, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        previous_ = std::exchange(other.previous_, nullptr);
        bits_ = std::exchange(other.bits_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
        stride_ = other.stride_;
        size_image_ = other.size_image_;
    }
    return *this;
}

FrameSurface::~FrameSurface() {
    Release();
}

void FrameSurface::WriteRow(std::int16_t y, std::span<const std::uint8_t> cells) {
    CheckLive();
    if (cells.size() != static_cast<std::size_t>(width_)) {
        throw RuntimeError("A frame row must hold exactly one cell per column");
    }
    // Bottom-up storage: picture row y lives in memory row height - 1 - y.
    const std::int16_t memory_row = Sub<std::int16_t>(Sub<std::int16_t>(height_, 1), y);
    const std::int32_t offset = Mul<std::int32_t>(memory_row, stride_);
    CheckIndex(offset, size_image_, "row offset");
    RtlMoveMemory(bits_ + offset, cells.data(), static_cast<std::size_t>(width_));
}

void FrameSurface::Present(HDC target) const {
    CheckLive();
    BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}

void FrameSurface::Release() {
    if (dc_ == nullptr) {
        return;
    }
    // Selecting the context's own bitmap back hands the section out, free to be deleted.
    const HGDIOBJ section = SelectObject(dc_, previous_);
    DeleteObject(section);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
}

void FrameSurface::CheckLive() const {
    if (dc_ == nullptr) {
        throw RuntimeError("The frame surface was already released");
    }
}

}  // namespace zelvane
