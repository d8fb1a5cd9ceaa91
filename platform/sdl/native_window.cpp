// The SDL window and its device context. The DC draws straight into the window's surface when
// that is 32-bit XRGB (the usual case on X11); otherwise into a staging surface of that format,
// which is blitted across on each present. Either way one frame is one window update.
#include "platform/sdl/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/platform_error.h"
#include "platform/sdl/window_icon.h"

namespace zelvane {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw PlatformError(what + ": " + SDL_GetError());
}

std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return info;
    }
    return std::nullopt;
}

// The server paints the window black whenever it is uncovered, until the next frame arrives;
// SDL leaves an X window's background unset, which shows whatever was on the screen there.
void PaintBackgroundBlack(const SDL_SysWMinfo& x11) {
    Display* display = x11.info.x11.display;
    XSetWindowBackground(display, x11.info.x11.window, BlackPixel(display, DefaultScreen(display)));
}

}  // namespace

NativeWindow::NativeWindow(const std::string& caption, int width, int height) {
    // The window's own surface, not a texture: no GPU context for a 401 x 112 picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        Fail("cannot create the window");
    }
    if (const std::optional<SDL_SysWMinfo> x11 = X11Info(window_)) {
        display_ = x11->info.x11.display;
        PaintBackgroundBlack(*x11);
    }
    SetProgramIcon(window_);
    target_ = SDL_GetWindowSurface(window_);
    if (target_ == nullptr) {
        Fail("cannot get the window's surface");
    }
    if (target_->format->format != SDL_PIXELFORMAT_RGB888) {
        staging_ =
            SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            Fail("cannot create the drawing surface");
        }
    }
    SDL_Surface* drawing = DrawingSurface();
    hdc_ = memory_gdi::CreateSurfaceDC(drawing->pixels, drawing->w, drawing->h, drawing->pitch,
                                       &NativeWindow::Present, this);
    if (hdc_ == nullptr) {
        Fail("cannot create the window's device context");
    }
}

// The reverse of construction, each handle checked and cleared.
NativeWindow::~NativeWindow() {
    if (hdc_ != nullptr) {
        DeleteDC(hdc_);
        hdc_ = nullptr;
    }
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    target_ = nullptr;
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void NativeWindow::Show() {
    SDL_ShowWindow(window_);
}

// One read of the connection that does not block: a few system calls fewer than SDL's own pump,
// which also walks its housekeeping every time. Events already read, by SDL or by Xlib while it
// waited for a reply, count too.
bool NativeWindow::InputWaiting() const {
    return display_ == nullptr || XEventsQueued(display_, QueuedAfterReading) > 0;
}

std::uint32_t NativeWindow::Id() const {
    return SDL_GetWindowID(window_);
}

int NativeWindow::Width() const {
    return target_->w;
}

int NativeWindow::Height() const {
    return target_->h;
}

SDL_Surface* NativeWindow::DrawingSurface() {
    return staging_ != nullptr ? staging_ : target_;
}

void NativeWindow::Present(void* context) {
    auto* self = static_cast<NativeWindow*>(context);
    if (self->staging_ != nullptr) {
        SDL_BlitSurface(self->staging_, nullptr, self->target_, nullptr);
    }
    SDL_UpdateWindowSurface(self->window_);
}

}  // namespace zelvane
