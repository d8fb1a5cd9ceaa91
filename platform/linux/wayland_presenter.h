// A window on Wayland. SDL 2.26 has no window surface there without a GPU renderer, so the frame
// is drawn straight into one of our shared-memory buffers (platform/linux/wayland_buffers.h), and
// each update commits it and moves the drawing on to a free one: no copy of the frame. The
// buffers are the window's size times the output's scale; a change of scale is told to the
// window host as an event (RescaleEvent), since the frame loop cannot start again from inside
// its own presentation.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/linux/display_presenter.h"
#include "platform/linux/wayland_buffers.h"

struct SDL_SysWMinfo;
struct SDL_Window;

namespace zelvane {

class WaylandPresenter : public DisplayPresenter {
public:
    // Throws PlatformError when the compositor offers no shared memory.
    WaylandPresenter(SDL_Window* window, const SDL_SysWMinfo& info);

    // The SDL event type that says the output's scale has changed under the window, pushed once
    // a frame is presented after the change.
    static std::uint32_t RescaleEvent();

    FramePixels Create() override;
    void* Update() override;
    // Also puts up the black background; the window counts as exposed once the compositor has
    // shown it.
    void Show(Framebuffer& framebuffer) override;
    bool InputWaiting() const override { return true; }
    void CheckDisplay() const override { buffers_.CheckConnection(); }
    void CheckSystemEvent(const SDL_SysWMmsg&) const override { CheckDisplay(); }
    // 96 dpi in the compositor's units: its pixels are that times the output's whole scale.
    int Dpi() const override;
    bool Rescale() override;

private:
    static void Exposed(void* context);
    void TellOfRescale();

    SDL_Window* window_;
    WaylandBuffers buffers_;
    bool rescale_told_ = false;  // a RescaleEvent is on its way
};

}  // namespace zelvane
