// The window on the page behind a zelvane::Window: a canvas of device pixels under a title bar
// (or, on the screen saver's page, over the whole page), with the device context that draws into a
// 32-bit copy of it, put on the canvas once per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace zelvane {

namespace memory_gdi {
struct Stretch;
}  // namespace memory_gdi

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
    HDC Hdc() const { return hdc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The page's resolution: 96 dpi times its pixel ratio, to the nearest dot.
    int Dpi() const { return dpi_; }

private:
    void MakeDeviceContext(int surface_width, int surface_height, void (*presented)(void* context));
    static void Present(void* context);
    static void PresentStretch(void* context, const memory_gdi::Stretch& stretch);

    int width_ = 0;
    int height_ = 0;
    int dpi_ = 96;
    std::vector<std::uint32_t> drawing_;  // what the device context draws: B, G, R, X
    std::vector<std::uint32_t> canvas_;   // what the canvas takes: R, G, B, A
    std::vector<std::uint32_t> cells_;    // a stretch's source, as the canvas takes it
    HDC hdc_ = nullptr;
};

}  // namespace zelvane
