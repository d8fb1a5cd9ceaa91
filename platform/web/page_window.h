// The window on the page behind a zelvane::Window: a canvas of device pixels under a title bar
// (or, on the screen saver's page, over the whole page), with the window's framebuffer
// (platform/shared/framebuffer.h) over a presenter that puts each frame on the canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/shared/framebuffer.h"

namespace zelvane {

class PageWindow {
public:
    struct FillingThePage {};

    // Builds the window hidden, with a client area of the given twips at the page's resolution.
    // Throws PlatformError when the page has no canvas to draw on.
    PageWindow(const std::string& caption, std::int32_t width_twips, std::int32_t height_twips);
    // Builds the window that fills the page, hidden: its client area is the viewport in device
    // pixels. The picture the program stretches onto it is shown at its source's size and the
    // browser enlarges it; the window shows nothing else. Throws PlatformError when the page has
    // no canvas to draw on.
    explicit PageWindow(FillingThePage);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    void Show();
    HDC Hdc() const { return framebuffer_->Hdc(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The page's resolution: 96 dpi times its pixel ratio, to the nearest dot.
    int Dpi() const { return dpi_; }

private:
    void MakeFramebuffer(std::unique_ptr<Presenter> presenter);

    double ratio_;
    int dpi_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<Framebuffer> framebuffer_;
};

}  // namespace zelvane
