// The page's window and its device context. The graphics layer draws B, G, R, X, as a Windows
// DIB; a canvas takes R, G, B, A with A meaning opacity, so each frame is converted once, in one
// pass that the compiler vectorises, and handed to the canvas. The window that fills the page
// takes the stretched picture at its source's size, one pixel a cell, and the browser enlarges it.
#include "platform/web/page_window.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"
#include "platform/shared/twips.h"
#include "platform/web/page.h"

namespace zelvane {
namespace {

// A CSS pixel is 1/96 inch, so the page's resolution is 96 dpi times its pixel ratio, which may
// be fractional (TwipsToPixels takes whole dots per inch). Rounded half up, as TwipsToPixels
// rounds the positive sizes of a window.
int TwipsToDevicePixels(std::int32_t twips, double pixel_ratio) {
    constexpr double kTwipsPerCssPixel = static_cast<double>(kTwipsPerInch) / kDefaultDpi;  // 15
    return static_cast<int>(std::floor(twips * pixel_ratio / kTwipsPerCssPixel + 0.5));
}

// Bytes B, G, R, X read as a little-endian word are 0xXXRRGGBB; R, G, B, A are 0xAABBGGRR.
std::uint32_t ToCanvasPixel(std::uint32_t pixel) {
    return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

constexpr const char* kNoCanvas = "cannot draw on the page: the browser offers no 2D canvas";

}  // namespace

PageWindow::PageWindow(const std::string& caption, std::int32_t width_twips,
                       std::int32_t height_twips) {
    const double ratio = zelvane_page_pixel_ratio();
    width_ = TwipsToDevicePixels(width_twips, ratio);
    height_ = TwipsToDevicePixels(height_twips, ratio);
    dpi_ = static_cast<int>(std::floor(ratio * kDefaultDpi + 0.5));
    // The canvas is shown at its pixels' own size, so that each is one pixel of the screen.
    if (width_ <= 0 || height_ <= 0 ||
        zelvane_page_open_window(caption.c_str(), width_, height_, width_ / ratio,
                                 height_ / ratio) == 0) {
        throw PlatformError(kNoCanvas);
    }
    MakeDeviceContext(width_, height_, &PageWindow::Present);
}

// The client area is the viewport in device pixels, to the nearest (at a fractional ratio the
// viewport need not be a whole number of them).
PageWindow::PageWindow(FillingThePage) {
    const double ratio = zelvane_page_pixel_ratio();
    width_ = static_cast<int>(std::floor(zelvane_page_viewport_width() * ratio + 0.5));
    height_ = static_cast<int>(std::floor(zelvane_page_viewport_height() * ratio + 0.5));
    dpi_ = static_cast<int>(std::floor(ratio * kDefaultDpi + 0.5));
    if (width_ <= 0 || height_ <= 0) {
        throw PlatformError("cannot draw on the page: it has no room (a viewport of " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " pixels)");
    }
    if (zelvane_page_open_screen() == 0) {
        throw PlatformError(kNoCanvas);
    }
    // The screen saver draws this window with its one stretch, which never reaches the surface's
    // own pixels: a pixel of them is enough, where a copy of the viewport would cost memory, and
    // nothing else drawn there is shown.
    MakeDeviceContext(1, 1, nullptr);
    memory_gdi::ReceiveStretches(hdc_, &PageWindow::PresentStretch, this);
}

void PageWindow::MakeDeviceContext(int surface_width, int surface_height,
                                   void (*presented)(void* context)) {
    const auto count =
        static_cast<std::size_t>(surface_width) * static_cast<std::size_t>(surface_height);
    drawing_.assign(count, 0);
    canvas_.assign(count, 0);
    hdc_ = memory_gdi::CreateSurfaceDC(drawing_.data(), surface_width, surface_height,
                                       surface_width * 4, presented, this);
    if (hdc_ == nullptr) {
        zelvane_page_close_window();
        throw PlatformError("cannot create the window's device context");
    }
}

// The reverse of construction, each handle checked and cleared.
PageWindow::~PageWindow() {
    if (hdc_ != nullptr) {
        DeleteDC(hdc_);
        hdc_ = nullptr;
    }
    zelvane_page_close_window();
}

void PageWindow::Show() {
    zelvane_page_show_window();
}

void PageWindow::Present(void* context) {
    auto* self = static_cast<PageWindow*>(context);
    const std::size_t count = self->drawing_.size();
    const std::uint32_t* from = self->drawing_.data();
    std::uint32_t* to = self->canvas_.data();
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = ToCanvasPixel(from[i]);
    }
    zelvane_page_present(to, self->width_, self->height_);
}

// An 8-bit source goes through its colour table converted once, 256 entries for the whole frame.
void PageWindow::PresentStretch(void* context, const memory_gdi::Stretch& stretch) {
    auto* self = static_cast<PageWindow*>(context);
    const auto width = static_cast<std::size_t>(stretch.width);
    self->cells_.resize(width * static_cast<std::size_t>(stretch.height));
    std::array<std::uint32_t, 256> table{};
    if (stretch.colours != nullptr) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = ToCanvasPixel(stretch.colours[i]);
        }
    }
    std::uint32_t* to = self->cells_.data();
    const std::byte* row = stretch.first_row;
    for (std::int32_t y = 0; y < stretch.height; ++y, row += stretch.stride, to += width) {
        if (stretch.bits_per_pixel == 8) {
            const auto* indices = reinterpret_cast<const std::uint8_t*>(row);
            for (std::size_t x = 0; x < width; ++x) {
                to[x] = table[indices[x]];
            }
        } else {
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + x * 4, sizeof pixel);
                to[x] = ToCanvasPixel(pixel);
            }
        }
    }
    if (zelvane_page_present_cells(self->cells_.data(), stretch.width, stretch.height, stretch.x,
                                   stretch.y, stretch.scale) == 0) {
        throw PlatformError("cannot draw on the page: a picture of " +
                            std::to_string(stretch.width) + " x " + std::to_string(stretch.height) +
                            " pixels is more than the browser draws on one canvas");
    }
}

}  // namespace zelvane
