// The SDL window behind a zelvane::Window, with the device context that draws into it: the
// window's framebuffer (platform/shared/framebuffer.h) over the presenter of its display protocol,
// X11 (x11_presenter.h) or Wayland (wayland_presenter.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/linux/display_presenter.h"
#include "platform/shared/framebuffer.h"

struct SDL_SysWMmsg;
struct SDL_Window;

namespace zelvane {

class NativeWindow {
public:
    // Creates the window hidden, not resizable, black, with the program's icon, and a client
    // area of `width_twips` x `height_twips` at the desktop's resolution (the presenter's Dpi).
    // Throws PlatformError when the window or what it draws with cannot be made; whatever was
    // made by then is released.
    NativeWindow(const std::string& caption, std::int32_t width_twips, std::int32_t height_twips);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void Show() { presenter_->Show(*framebuffer_); }
    bool InputWaiting() const { return presenter_->InputWaiting(); }
    void CheckDisplay() const { presenter_->CheckDisplay(); }
    void CheckSystemEvent(const SDL_SysWMmsg& message) const {
        presenter_->CheckSystemEvent(message);
    }
    std::uint32_t Id() const;
    HDC Hdc() const { return framebuffer_->Hdc(); }
    // The size of the drawing in pixels.
    int Width() const { return framebuffer_->Width(); }
    int Height() const { return framebuffer_->Height(); }
    int Dpi() const { return presenter_->Dpi(); }

    // The SDL event type that says the output's scale has changed under the window.
    static std::uint32_t RescaleEvent();
    // Puts the drawing at the output's scale now: new pixels of its size, the first black on
    // screen, and a new device context over them (Hdc, Width, Height and Dpi change). False, with
    // nothing changed, when the scale is the one drawn at already. Throws PlatformError when the
    // pixels or the context cannot be made.
    bool Rescale();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    // Declared in the order of making: each is released in reverse, also when making fails.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<DisplayPresenter> presenter_;
    std::unique_ptr<Framebuffer> framebuffer_;
};

}  // namespace zelvane
