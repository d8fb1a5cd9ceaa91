// SDL is not asked for high-DPI (SDL_WINDOW_ALLOW_HIGHDPI): on a fractional scale it would put a
// viewport on the surface, sized from a guess at the scale, that the buffers would have to match;
// the buffers choose their scale (wayland_buffers.cpp).
#include "platform/linux/wayland_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/shared/twips.h"

namespace zelvane {
namespace {

int WindowWidth(SDL_Window* window) {
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    return width;
}

int WindowHeight(SDL_Window* window) {
    int height = 0;
    SDL_GetWindowSize(window, nullptr, &height);
    return height;
}

// SDL 2.26 tells a Wayland compositor nothing of a window that cannot be resized, and a tiling
// one would stretch it to fill its tile. A minimum and maximum of its own size, set once the
// window has its role and before its first buffer, make it a fixed-size (floating) window.
void HoldSize(SDL_Window* window) {
    const int width = WindowWidth(window);
    const int height = WindowHeight(window);
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_SetWindowMaximumSize(window, width, height);
}

}  // namespace

WaylandPresenter::WaylandPresenter(SDL_Window* window, const SDL_SysWMinfo& info)
    : window_(window),
      buffers_(info.info.wl.display, info.info.wl.surface, WindowWidth(window),
               WindowHeight(window)) {}

std::uint32_t WaylandPresenter::RescaleEvent() {
    static const std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

int WaylandPresenter::Dpi() const {
    return kDefaultDpi * buffers_.Scale();
}

FramePixels WaylandPresenter::Create() {
    return FramePixels{buffers_.Pixels(), buffers_.Width(), buffers_.Height(), buffers_.Stride()};
}

// The frame is drawn whole each time (one BitBlt of the picture), so the buffer the drawing moves
// on to needs none of what it held before.
void* WaylandPresenter::Update() {
    buffers_.Present();
    TellOfRescale();
    return buffers_.Pixels();
}

void WaylandPresenter::Show(Framebuffer& framebuffer) {
    SDL_ShowWindow(window_);
    HoldSize(window_);
    buffers_.ShowBlack(&WaylandPresenter::Exposed, this);
    framebuffer.Retarget(buffers_.Pixels());
}

bool WaylandPresenter::Rescale() {
    rescale_told_ = false;
    if (!buffers_.ScaleChanged()) {
        return false;
    }
    buffers_.Rescale();
    return true;
}

// Wayland has no expose events: the window is first exposed when the compositor has shown its
// black background, which is when the frame callback of that picture comes.
void WaylandPresenter::Exposed(void* context) {
    auto* self = static_cast<WaylandPresenter*>(context);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    event.window.windowID = SDL_GetWindowID(self->window_);
    SDL_PushEvent(&event);
}

void WaylandPresenter::TellOfRescale() {
    if (rescale_told_ || !buffers_.ScaleChanged()) {
        return;
    }
    SDL_Event event{};
    event.type = RescaleEvent();
    event.user.windowID = SDL_GetWindowID(window_);
    rescale_told_ = SDL_PushEvent(&event) == 1;
}

}  // namespace zelvane
