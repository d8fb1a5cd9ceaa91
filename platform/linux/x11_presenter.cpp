// SDL scales nothing on X11, and has the display's connection only once a window exists: the
// window, still hidden, gets the size the desktop's resolution gives its twips before anything
// is drawn.
#include "platform/linux/x11_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/linux/display_lost.h"
#include "platform/linux/sdl_failure.h"
#include "platform/linux/x11_screen_area.h"
#include "platform/linux/x_request_errors.h"
#include "platform/linux/xft_dpi.h"
#include "platform/shared/twips.h"

namespace zelvane {
namespace {

// The server paints the window black whenever it is uncovered, until the next frame arrives;
// SDL leaves an X window's background unset, which shows whatever was on the screen there.
void PaintBackgroundBlack(Display* display, ::Window window) {
    XSetWindowBackground(display, window, BlackPixel(display, DefaultScreen(display)));
}

SDL_Surface* XrgbSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
}

}  // namespace

void X11Presenter::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

X11Presenter::X11Presenter(SDL_Window* window, const SDL_SysWMinfo& info, std::int32_t width_twips,
                           std::int32_t height_twips)
    : window_(window) {
    if (info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        x_window_ = info.info.x11.window;
        EndOnLostXServer();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        PaintBackgroundBlack(display_, x_window_);
        SizeForDesktopDpi(width_twips, height_twips);
    }
    target_ = SDL_GetWindowSurface(window_);
    if (target_ == nullptr) {
        FailWithSdlReason("cannot get the window's surface");
    }
    if (target_->format->format != SDL_PIXELFORMAT_RGB888) {
        staging_.reset(XrgbSurface(target_->w, target_->h));
        if (!staging_) {
            FailWithSdlReason("cannot create the drawing surface");
        }
    }
}

X11Presenter::~X11Presenter() = default;

// As Windows does, the system holds the window, frame and all, to the work area, centred in it;
// the client area is what is left. SDL waits a while for each size or position that the server
// does not take as a change, so only a change is asked for.
void X11Presenter::SizeForDesktopDpi(std::int32_t width_twips, std::int32_t height_twips) {
    dpi_ = XftDpi(XResourceManagerString(display_));
    const int asked_width = TwipsToPixels(width_twips, dpi_);
    const int asked_height = TwipsToPixels(height_twips, dpi_);
    const HeldWindow held =
        HoldToArea(asked_width, asked_height, ExpectedFrame(display_, asked_width, asked_height),
                   WorkArea(display_));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != held.client_width || height != held.client_height) {
        SDL_SetWindowSize(window_, held.client_width, held.client_height);
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (x != held.outer_x || y != held.outer_y) {
        SDL_SetWindowPosition(window_, held.outer_x, held.outer_y);
    }
}

FramePixels X11Presenter::Create() {
    SDL_Surface* surface = staging_ ? staging_.get() : target_;
    return FramePixels{surface->pixels, surface->w, surface->h, surface->pitch};
}

void* X11Presenter::Update() {
    if (staging_) {
        SDL_BlitSurface(staging_.get(), nullptr, target_, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
    return (staging_ ? staging_.get() : target_)->pixels;
}

// SDL 2.26 maps an X window and then waits for its MapNotify with no end, which never comes if
// the window is destroyed first (by another program, while the window manager holds its map):
// the window is mapped here instead, and waited for until it is mapped or gone. SDL finds it
// mapped and does not wait; the MapNotify stays queued for SDL's own dispatch.
void X11Presenter::MapX11Window() const {
    XMapRaised(display_, x_window_);
    const auto mapped_or_gone = [](Display*, XEvent* event, XPointer window) -> Bool {
        const ::Window watched = *reinterpret_cast<const ::Window*>(window);
        return (event->type == MapNotify && event->xmap.window == watched) ||
               (event->type == DestroyNotify && event->xdestroywindow.window == watched);
    };
    XEvent event;
    XPeekIfEvent(display_, &event, mapped_or_gone,
                 reinterpret_cast<XPointer>(const_cast<unsigned long*>(&x_window_)));
    if (event.type == DestroyNotify) {
        EndForDestroyedWindow();
    }
}

void X11Presenter::Show(Framebuffer&) {
    if (display_ != nullptr) {
        MapX11Window();
    }
    SDL_ShowWindow(window_);
}

// One read of the connection that does not block: a few system calls fewer than SDL's own pump,
// which also walks its housekeeping every time. Events already read, by SDL or by Xlib while it
// waited for a reply, count too. Off X11, only SDL knows.
bool X11Presenter::InputWaiting() const {
    if (display_ == nullptr) {
        return true;
    }
    const bool waiting = XEventsQueued(display_, QueuedAfterReading) > 0;
    CheckDisplay();
    return waiting;
}

// A lost X server ends the program from inside Xlib (display_lost.h).
void X11Presenter::CheckDisplay() const {
    if (display_ != nullptr) {
        CheckXRequests(display_, x_window_);
    }
}

// A window destroyed before it was ever drawn on would leave the program waiting for its first
// exposure, with no refused request to tell (SDL 2.26 takes no notice of an X window destroyed
// under it).
void X11Presenter::CheckSystemEvent(const SDL_SysWMmsg& message) const {
    if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
        message.msg.x11.event.xdestroywindow.window == x_window_) {
        EndForDestroyedWindow();
    }
    CheckDisplay();
}

}  // namespace zelvane
