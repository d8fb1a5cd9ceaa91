// Window events to handlers. Activate runs once, when the window is first exposed; the fire runs
// inside it and pumps events, so Deliver is re-entered from there and a close ends up here while
// Activate is still on the stack. The close is never refused: Unload runs, then the window goes.
#include "platform/linux/window_host.h"

#include <SDL.h>

#include <new>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"

namespace zelvane {

WindowHost::WindowHost(Window& window)
    : window_(window),
      native_(std::make_unique<NativeWindow>(window.Caption(), window.ClientWidthTwips(),
                                             window.ClientHeightTwips())) {
    WindowBinding::BindDeviceContext(window_, native_->Hdc());
    WindowBinding::BindClientSize(window_, native_->Width(), native_->Height(), native_->Dpi());
    window_.Load();
    if (IsOpen()) {
        native_->Show();
    }
}

WindowHost::~WindowHost() {
    Destroy();
}

void WindowHost::Deliver(const SDL_Event& event) {
    if (WindowHost* open = OpenHost<WindowHost>::Open()) {
        open->Handle(event);
    }
}

bool WindowHost::InputWaiting() {
    WindowHost* open = OpenHost<WindowHost>::Open();
    return open == nullptr || open->native_->InputWaiting();
}

void WindowHost::Handle(const SDL_Event& event) {
    // SDL also quits when it finds the display connection broken: that is no close.
    if (event.type == SDL_QUIT) {
        native_->CheckDisplay();
        Close();
        return;
    }
    if (event.type == SDL_SYSWMEVENT) {
        native_->CheckSystemEvent(*event.syswm.msg);
        return;
    }
    if (event.type == NativeWindow::RescaleEvent()) {
        Rescale();
        return;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != native_->Id()) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            ActivateOnce();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        default:
            break;
    }
}

// A single-window program is activated once: coming back to it from another program is no
// new activation.
void WindowHost::ActivateOnce() {
    if (activated_) {
        return;
    }
    activated_ = true;
    Activate();
}

void WindowHost::Activate() {
    memory_gdi::TakeMemoryRefusal();
    window_.Activate();
    // The fire gives up quietly when its frame cannot be allocated, and its window would stay
    // empty and silent for good: the user is told that memory ran out instead.
    if (IsOpen() && memory_gdi::TakeMemoryRefusal()) {
        throw std::bad_alloc();
    }
}

// A new scale is a new run at the new size in pixels: a running Show keeps the size it was
// given. The window is activated again from the running one's pump, where a Show may be entered
// again: the inner run animates, the outer waits in its pump and draws nothing more, and the one
// Halt of a close ends both. An inner run that returns with the window still open made no
// picture, and the outer one would go on into a device context that has gone.
void WindowHost::Rescale() {
    if (!activated_ || !native_->Rescale()) {
        return;
    }
    WindowBinding::BindDeviceContext(window_, native_->Hdc());
    WindowBinding::BindClientSize(window_, native_->Width(), native_->Height(), native_->Dpi());
    Activate();
    if (IsOpen()) {
        throw PlatformError("cannot draw the window at the display's new scale");
    }
}

void WindowHost::Close() {
    if (!IsOpen()) {
        return;
    }
    window_.Unload();
    Destroy();
}

void WindowHost::Destroy() {
    open_.Close();
    WindowBinding::Unbind(window_);
    native_.reset();
}

}  // namespace zelvane
