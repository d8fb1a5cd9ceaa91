// The SDL window and its framebuffer. The window's own surface, not a texture: no GPU context for
// a 401 x 112 picture.
#include "platform/linux/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/linux/sdl_failure.h"
#include "platform/linux/wayland_presenter.h"
#include "platform/linux/window_icon.h"
#include "platform/linux/x11_presenter.h"
#include "platform/shared/twips.h"

namespace zelvane {

void NativeWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

// On Wayland SDL 2.26 still loads EGL and makes an EGL surface for every window not flagged for
// Vulkan (Wayland_CreateWindow calls SDL_GL_LoadLibrary), some 25-30 ms of the start with Mesa's
// software driver; no hint turns that off, and the Vulkan flag costs as much.
NativeWindow::NativeWindow(const std::string& caption, std::int32_t width_twips,
                           std::int32_t height_twips) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   TwipsToPixels(width_twips, kDefaultDpi),
                                   TwipsToPixels(height_twips, kDefaultDpi), SDL_WINDOW_HIDDEN));
    if (!window_) {
        FailWithSdlReason("cannot create the window");
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_.get(), &info) != SDL_TRUE) {
        info.subsystem = SDL_SYSWM_UNKNOWN;
    }
    SetProgramIcon(window_.get());
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        presenter_ = std::make_unique<WaylandPresenter>(window_.get(), info);
    } else {
        presenter_ = std::make_unique<X11Presenter>(window_.get(), info, width_twips, height_twips);
    }
    framebuffer_ = std::make_unique<Framebuffer>(*presenter_);
}

NativeWindow::~NativeWindow() = default;

std::uint32_t NativeWindow::RescaleEvent() {
    return WaylandPresenter::RescaleEvent();
}

bool NativeWindow::Rescale() {
    if (!presenter_->Rescale()) {
        return false;
    }
    framebuffer_ = std::make_unique<Framebuffer>(*presenter_);
    return true;
}

std::uint32_t NativeWindow::Id() const {
    return SDL_GetWindowID(window_.get());
}

}  // namespace zelvane
