// A window on X11 (or on any other driver that gives SDL a window surface): the frame is drawn
// straight into the window's own surface when that is 32-bit XRGB (the usual case), otherwise
// into a staging surface of that format blitted across; either way one frame is one update.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/linux/display_presenter.h"

struct SDL_Surface;
struct SDL_SysWMinfo;
struct SDL_Window;
struct _XDisplay;

namespace zelvane {

class X11Presenter : public DisplayPresenter {
public:
    // On X11 (`info` says so), sizes the hidden window for the desktop's resolution: the Xft.dpi
    // that the desktop publishes (96 when it publishes none), cut where the window, frame and
    // all, would not fit the work area. Throws PlatformError when the surface cannot be had.
    X11Presenter(SDL_Window* window, const SDL_SysWMinfo& info, std::int32_t width_twips,
                 std::int32_t height_twips);
    ~X11Presenter() override;

    FramePixels Create() override;
    void* Update() override;
    void Show(Framebuffer& framebuffer) override;
    bool InputWaiting() const override;
    void CheckDisplay() const override;
    void CheckSystemEvent(const SDL_SysWMmsg& message) const override;
    int Dpi() const override { return dpi_; }
    bool Rescale() override { return false; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };

    void SizeForDesktopDpi(std::int32_t width_twips, std::int32_t height_twips);
    void MapX11Window() const;

    SDL_Window* window_;
    _XDisplay* display_ = nullptr;   // SDL's connection, when the window is on X11
    unsigned long x_window_ = 0;     // and the X window
    SDL_Surface* target_ = nullptr;  // the window's own surface, owned by SDL
    std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;  // when target_ is not 32-bit XRGB
    int dpi_ = 96;
};

}  // namespace zelvane
