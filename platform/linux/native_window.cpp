// The SDL window and its device context. On X11 the DC draws straight into the window's surface
// when that is 32-bit XRGB (the usual case); otherwise into a staging surface of that format,
// which is blitted across on each present. On Wayland SDL 2.26 has no window surface without a
// GPU renderer, so the DC draws straight into one of our shared-memory buffers, and each present
// commits it and moves the DC on to a free one (platform/linux/wayland_buffers.h): no copy of the
// frame. Either way one frame is one update.
#include "platform/linux/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/linux/display_lost.h"
#include "platform/linux/wayland_buffers.h"
#include "platform/linux/window_icon.h"
#include "platform/linux/x11_screen_area.h"
#include "platform/linux/x_request_errors.h"
#include "platform/linux/xft_dpi.h"
#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"
#include "platform/shared/twips.h"

namespace zelvane {
namespace {

// SDL leaves its error empty for some failures (a window surface on a driver without one).
[[noreturn]] void Fail(const std::string& what) {
    const char* reason = SDL_GetError();
    throw PlatformError(what + ": " + (*reason != '\0' ? reason : "SDL gave no reason"));
}

// The server paints the window black whenever it is uncovered, until the next frame arrives;
// SDL leaves an X window's background unset, which shows whatever was on the screen there.
void PaintBackgroundBlack(const SDL_SysWMinfo& x11) {
    Display* display = x11.info.x11.display;
    XSetWindowBackground(display, x11.info.x11.window, BlackPixel(display, DefaultScreen(display)));
}

// SDL 2.26 tells a Wayland compositor nothing of a window that cannot be resized, and a tiling
// one would stretch it to fill its tile. A minimum and maximum of its own size, set once the
// window has its role and before its first buffer, make it a fixed-size (floating) window.
void HoldSize(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_SetWindowMaximumSize(window, width, height);
}

SDL_Surface* XrgbSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
}

}  // namespace

void NativeWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void NativeWindow::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void NativeWindow::DcDeleter::operator()(HDC hdc) const {
    DeleteDC(hdc);
}

NativeWindow::NativeWindow(const std::string& caption, std::int32_t width_twips,
                           std::int32_t height_twips) {
    // The window's own surface, not a texture: no GPU context for a 401 x 112 picture. On
    // Wayland SDL 2.26 still loads EGL and makes an EGL surface for every window not flagged
    // for Vulkan (Wayland_CreateWindow calls SDL_GL_LoadLibrary), some 25-30 ms of the start
    // with Mesa's software driver; no hint turns that off, and the Vulkan flag costs as much.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   TwipsToPixels(width_twips, kDefaultDpi),
                                   TwipsToPixels(height_twips, kDefaultDpi), SDL_WINDOW_HIDDEN));
    if (!window_) {
        Fail("cannot create the window");
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool known = SDL_GetWindowWMInfo(window_.get(), &info) == SDL_TRUE;
    if (known && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        x_window_ = info.info.x11.window;
        EndOnLostXServer();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        PaintBackgroundBlack(info);
        SizeForDesktopDpi(width_twips, height_twips);
    }
    SetProgramIcon(window_.get());
    if (known && info.subsystem == SDL_SYSWM_WAYLAND) {
        AttachWaylandBuffers(info);
    } else {
        AttachWindowSurface();
    }
    MakeDc();
}

NativeWindow::~NativeWindow() = default;

void NativeWindow::MakeDc() {
    const Pixels drawing = Drawing();
    hdc_.reset(memory_gdi::CreateSurfaceDC(drawing.data, drawing.width, drawing.height,
                                           drawing.pitch, &NativeWindow::Present, this));
    if (!hdc_) {
        Fail("cannot create the window's device context");
    }
}

std::uint32_t NativeWindow::RescaleEvent() {
    static const std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

bool NativeWindow::Rescale() {
    rescale_told_ = false;
    if (!wayland_ || !wayland_->ScaleChanged()) {
        return false;
    }
    wayland_->Rescale();
    dpi_ = kDefaultDpi * wayland_->Scale();
    MakeDc();
    return true;
}

// SDL scales nothing on X11, and has the display's connection only once a window exists: the
// window, still hidden, gets the size the desktop's resolution gives its twips before anything
// is drawn. As Windows does, the system holds the window, frame and all, to the work area,
// centred in it; the client area is what is left. SDL waits a while for each size or position
// that the server does not take as a change, so only a change is asked for.
void NativeWindow::SizeForDesktopDpi(std::int32_t width_twips, std::int32_t height_twips) {
    dpi_ = XftDpi(XResourceManagerString(display_));
    const int asked_width = TwipsToPixels(width_twips, dpi_);
    const int asked_height = TwipsToPixels(height_twips, dpi_);
    const HeldWindow held =
        HoldToArea(asked_width, asked_height, ExpectedFrame(display_, asked_width, asked_height),
                   WorkArea(display_));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width != held.client_width || height != held.client_height) {
        SDL_SetWindowSize(window_.get(), held.client_width, held.client_height);
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    if (x != held.outer_x || y != held.outer_y) {
        SDL_SetWindowPosition(window_.get(), held.outer_x, held.outer_y);
    }
}

void NativeWindow::AttachWindowSurface() {
    target_ = SDL_GetWindowSurface(window_.get());
    if (target_ == nullptr) {
        Fail("cannot get the window's surface");
    }
    if (target_->format->format != SDL_PIXELFORMAT_RGB888) {
        staging_.reset(XrgbSurface(target_->w, target_->h));
        if (!staging_) {
            Fail("cannot create the drawing surface");
        }
    }
}

// The buffers have the window's size times the output's scale, so that the fire is drawn at
// the output's own resolution. SDL is not asked for high-DPI (SDL_WINDOW_ALLOW_HIGHDPI): on a
// fractional scale it would put a viewport on the surface, sized from a guess at the scale, that
// the buffers would have to match; the buffers choose their scale (wayland_buffers.cpp).
void NativeWindow::AttachWaylandBuffers(const SDL_SysWMinfo& wayland) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    wayland_ = std::make_unique<WaylandBuffers>(wayland.info.wl.display, wayland.info.wl.surface,
                                                width, height);
    dpi_ = kDefaultDpi * wayland_->Scale();
}

// SDL 2.26 maps an X window and then waits for its MapNotify with no end, which never comes if
// the window is destroyed first (by another program, while the window manager holds its map):
// the window is mapped here instead, and waited for until it is mapped or gone. SDL finds it
// mapped and does not wait; the MapNotify stays queued for SDL's own dispatch.
void NativeWindow::MapX11Window() const {
    XMapRaised(display_, x_window_);
    const auto mapped_or_gone = [](Display*, XEvent* event, XPointer window) -> Bool {
        const Window watched = *reinterpret_cast<const Window*>(window);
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

void NativeWindow::Show() {
    if (display_ != nullptr) {
        MapX11Window();
    }
    SDL_ShowWindow(window_.get());
    if (wayland_) {
        HoldSize(window_.get());
        wayland_->ShowBlack(&NativeWindow::Exposed, this);
        memory_gdi::RetargetSurfaceDC(hdc_.get(), wayland_->Pixels());
    }
}

// Wayland has no expose events: the window is first exposed when the compositor has shown its
// black background, which is when the frame callback of that picture comes.
void NativeWindow::Exposed(void* context) {
    auto* self = static_cast<NativeWindow*>(context);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    event.window.windowID = self->Id();
    SDL_PushEvent(&event);
}

// One read of the connection that does not block: a few system calls fewer than SDL's own pump,
// which also walks its housekeeping every time. Events already read, by SDL or by Xlib while it
// waited for a reply, count too.
bool NativeWindow::InputWaiting() const {
    if (display_ == nullptr) {
        return true;
    }
    const bool waiting = XEventsQueued(display_, QueuedAfterReading) > 0;
    CheckDisplay();
    return waiting;
}

void NativeWindow::CheckDisplay() const {
    if (wayland_) {
        wayland_->CheckConnection();
    }
    if (display_ != nullptr) {
        CheckXRequests(display_, x_window_);
    }
}

// A window destroyed before it was ever drawn on would leave the program waiting for its first
// exposure, with no refused request to tell.
void NativeWindow::CheckSystemEvent(const SDL_SysWMmsg& message) const {
    if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
        message.msg.x11.event.xdestroywindow.window == x_window_) {
        EndForDestroyedWindow();
    }
    CheckDisplay();
}

std::uint32_t NativeWindow::Id() const {
    return SDL_GetWindowID(window_.get());
}

int NativeWindow::Width() const {
    return Drawing().width;
}

int NativeWindow::Height() const {
    return Drawing().height;
}

NativeWindow::Pixels NativeWindow::Drawing() const {
    if (wayland_) {
        return Pixels{wayland_->Pixels(), wayland_->Width(), wayland_->Height(),
                      wayland_->Stride()};
    }
    SDL_Surface* surface = staging_ ? staging_.get() : target_;
    return Pixels{surface->pixels, surface->w, surface->h, surface->pitch};
}

// The frame on Wayland is drawn whole each time (one BitBlt of the picture), so the buffer the
// DC moves on to needs none of what it held before.
// The frame loop cannot start again from inside its own presentation: the change is handed to
// the window host as an event, delivered at the loop's next pump.
void NativeWindow::TellOfRescale() {
    if (rescale_told_ || !wayland_->ScaleChanged()) {
        return;
    }
    SDL_Event event{};
    event.type = RescaleEvent();
    event.user.windowID = Id();
    rescale_told_ = SDL_PushEvent(&event) == 1;
}

void NativeWindow::Present(void* context) {
    auto* self = static_cast<NativeWindow*>(context);
    if (self->wayland_) {
        self->wayland_->Present();
        memory_gdi::RetargetSurfaceDC(self->hdc_.get(), self->wayland_->Pixels());
        self->TellOfRescale();
        return;
    }
    if (self->staging_) {
        SDL_BlitSurface(self->staging_.get(), nullptr, self->target_, nullptr);
    }
    SDL_UpdateWindowSurface(self->window_.get());
}

}  // namespace zelvane
