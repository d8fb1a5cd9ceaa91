// The page's window and its framebuffer. The graphics layer draws B, G, R, X, as a Windows DIB; a
// canvas takes R, G, B, A with A meaning opacity, so each frame is converted once, in one pass
// that the compiler vectorises, and handed to the canvas. The window that fills the page takes
// the stretched picture at its source's size, one pixel a cell, and the browser enlarges it.
#include "platform/web/page_window.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"
#include "platform/shared/twips.h"
#include "platform/web/page.h"

namespace zelvane {
namespace {

int Nearest(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

// A CSS pixel is 1/96 inch, so the page's resolution is 96 dpi times its pixel ratio, which may
// be fractional (TwipsToPixels takes whole dots per inch). Rounded half up, as TwipsToPixels
// rounds the positive sizes of a window.
int TwipsToDevicePixels(std::int32_t twips, double pixel_ratio) {
    constexpr double kTwipsPerCssPixel = static_cast<double>(kTwipsPerInch) / kDefaultDpi;  // 15
    return Nearest(twips * pixel_ratio / kTwipsPerCssPixel);
}

// Bytes B, G, R, X read as a little-endian word are 0xXXRRGGBB; R, G, B, A are 0xAABBGGRR.
std::uint32_t ToCanvasPixel(std::uint32_t pixel) {
    return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

constexpr const char* kNoCanvas =
    "cannot draw on the page: the browser offers no 2D canvas that a worker can draw on";

// The window's canvas: the frame drawn in a copy of its pixels, converted onto it whole.
class CanvasPresenter : public Presenter {
public:
    CanvasPresenter(int width, int height)
        : width_(width),
          height_(height),
          drawing_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
          canvas_(drawing_.size(), 0) {}

    FramePixels Create() override {
        return FramePixels{drawing_.data(), width_, height_, width_ * 4};
    }

    void* Update() override {
        const std::size_t count = drawing_.size();
        const std::uint32_t* from = drawing_.data();
        std::uint32_t* to = canvas_.data();
        for (std::size_t i = 0; i < count; ++i) {
            to[i] = ToCanvasPixel(from[i]);
        }
        zelvane_page_present(to, width_, height_);
        return drawing_.data();
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> drawing_;  // what the device context draws: B, G, R, X
    std::vector<std::uint32_t> canvas_;   // what the canvas takes: R, G, B, A
};

// The page that the window fills: the screen saver draws it with its one stretch, which never
// reaches the framebuffer's own pixels. A pixel of them is enough, where a copy of the viewport
// would cost memory, and nothing else drawn there is shown.
class ScreenPresenter : public Presenter {
public:
    FramePixels Create() override { return FramePixels{&pixel_, 1, 1, 4}; }
    void* Update() override { return &pixel_; }

    // An 8-bit source goes through its colour table converted once, 256 entries for the frame.
    static void Received(void* context, const memory_gdi::Stretch& stretch) {
        auto& cells = static_cast<ScreenPresenter*>(context)->cells_;
        const auto width = static_cast<std::size_t>(stretch.width);
        cells.resize(width * static_cast<std::size_t>(stretch.height));
        std::array<std::uint32_t, 256> table{};
        if (stretch.colours != nullptr) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                table[i] = ToCanvasPixel(stretch.colours[i]);
            }
        }
        std::uint32_t* to = cells.data();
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
        if (zelvane_page_present_cells(cells.data(), stretch.width, stretch.height, stretch.x,
                                       stretch.y, stretch.scale) == 0) {
            throw PlatformError("cannot draw on the page: a picture of " +
                                std::to_string(stretch.width) + " x " +
                                std::to_string(stretch.height) +
                                " pixels is more than the browser draws on one canvas");
        }
    }

private:
    std::uint32_t pixel_ = 0;
    std::vector<std::uint32_t> cells_;  // a stretch's source, as the canvas takes it
};

}  // namespace

PageWindow::PageWindow(const std::string& caption, std::int32_t width_twips,
                       std::int32_t height_twips)
    : ratio_(zelvane_page_pixel_ratio()), dpi_(Nearest(ratio_ * kDefaultDpi)) {
    width_ = TwipsToDevicePixels(width_twips, ratio_);
    height_ = TwipsToDevicePixels(height_twips, ratio_);
    // The canvas is shown at its pixels' own size, so that each is one pixel of the screen.
    if (width_ <= 0 || height_ <= 0 ||
        zelvane_page_open_window(caption.c_str(), width_, height_, width_ / ratio_,
                                 height_ / ratio_) == 0) {
        throw PlatformError(kNoCanvas);
    }
    MakeFramebuffer(std::make_unique<CanvasPresenter>(width_, height_));
}

// The client area is the viewport in device pixels, to the nearest (at a fractional ratio the
// viewport need not be a whole number of them).
PageWindow::PageWindow(FillingThePage)
    : ratio_(zelvane_page_pixel_ratio()), dpi_(Nearest(ratio_ * kDefaultDpi)) {
    width_ = Nearest(zelvane_page_viewport_width() * ratio_);
    height_ = Nearest(zelvane_page_viewport_height() * ratio_);
    if (width_ <= 0 || height_ <= 0) {
        throw PlatformError("cannot draw on the page: it has no room (a viewport of " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " pixels)");
    }
    if (zelvane_page_open_screen() == 0) {
        throw PlatformError(kNoCanvas);
    }
    MakeFramebuffer(std::make_unique<ScreenPresenter>());
    memory_gdi::ReceiveStretches(framebuffer_->Hdc(), &ScreenPresenter::Received, presenter_.get());
}

// The page's window is already open: a framebuffer that cannot be made takes it off again.
void PageWindow::MakeFramebuffer(std::unique_ptr<Presenter> presenter) {
    presenter_ = std::move(presenter);
    try {
        framebuffer_ = std::make_unique<Framebuffer>(*presenter_);
    } catch (...) {
        zelvane_page_close_window();
        throw;
    }
}

PageWindow::~PageWindow() {
    framebuffer_.reset();
    zelvane_page_close_window();
}

void PageWindow::Show() {
    zelvane_page_show_window();
}

}  // namespace zelvane
