// The window's life on a backend over the project's graphics layer, the same on every one: the
// native window is bound to the Window, loaded, then shown; Activate runs once, from the event
// loop; a close runs Unload, then the native window goes, even while Activate is still on the
// stack (the fire pumps events inside it, so the close arrives from there). The close is never
// refused. A backend's window host holds one of these over its native window (the Surface: Hdc,
// Width, Height, Dpi and Show) and only turns its system's events into ActivateOnce and Close.
#pragma once

#include <memory>
#include <new>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/shared/once_activation.h"
#include "platform/shared/open_host.h"
#include "platform/shared/refused_activation.h"

namespace zelvane {

template <class Host, class Surface>
class WindowLife {
public:
    // Binds `surface`, made hidden, to `window`, runs Load, then shows it; from here on `host` is
    // the open one (OpenHost<Host>). A Load that throws leaves no host open.
    WindowLife(Host* host, Window& window, std::unique_ptr<Surface> surface)
        : window_(window), surface_(std::move(surface)), open_(host) {
        Bind();
        window_.Load();
        if (IsOpen()) {
            surface_->Show();
        }
    }
    // Takes the native window away if it is still there; Unload does not run.
    ~WindowLife() { Destroy(); }
    WindowLife(const WindowLife&) = delete;
    WindowLife& operator=(const WindowLife&) = delete;

    bool IsOpen() const { return surface_ != nullptr; }
    bool Activated() const { return activation_.Done(); }
    // Only while open.
    Surface& Native() const { return *surface_; }

    void ActivateOnce() {
        activation_.Run([this] { Activate(); });
    }
    // The native window has new pixels (a new scale): the Window gets them, and a new Activate
    // runs at their size, inside whatever run is on the stack.
    void ActivateAtNewSize() {
        Bind();
        Activate();
    }
    void Close() {
        if (!IsOpen()) {
            return;
        }
        window_.Unload();
        Destroy();
    }

private:
    void Bind() {
        WindowBinding::BindDeviceContext(window_, surface_->Hdc());
        WindowBinding::BindClientSize(window_, surface_->Width(), surface_->Height(),
                                      surface_->Dpi());
    }
    // A refusal that a close overtook is no one's to hear of.
    void Activate() {
        if (ActivateRefused(window_) && IsOpen()) {
            throw std::bad_alloc();
        }
    }
    void Destroy() {
        open_.Close();
        WindowBinding::Unbind(window_);
        surface_.reset();
    }

    Window& window_;
    std::unique_ptr<Surface> surface_;
    OnceActivation activation_;
    OpenHost<Host> open_;  // last: the host is open once its window is made
};

}  // namespace zelvane
