// SDL's events to the window's life. SDL also quits when it finds the display connection broken:
// that is no close, and the display's own events (an X window destroyed under SDL) are looked at
// here since SDL takes no notice of them.
#include "platform/linux/window_host.h"

#include <SDL.h>

#include <memory>

#include "platform/shared/platform_error.h"

namespace zelvane {

WindowHost::WindowHost(Window& window)
    : life_(this, window,
            std::make_unique<NativeWindow>(window.Caption(), window.ClientWidthTwips(),
                                           window.ClientHeightTwips())) {}

void WindowHost::Deliver(const SDL_Event& event) {
    if (WindowHost* open = OpenHost<WindowHost>::Open()) {
        open->Handle(event);
    }
}

bool WindowHost::InputWaiting() {
    WindowHost* open = OpenHost<WindowHost>::Open();
    return open == nullptr || open->life_.Native().InputWaiting();
}

void WindowHost::Handle(const SDL_Event& event) {
    NativeWindow& native = life_.Native();
    if (event.type == SDL_QUIT) {
        native.CheckDisplay();
        life_.Close();
    } else if (event.type == SDL_SYSWMEVENT) {
        native.CheckSystemEvent(*event.syswm.msg);
    } else if (event.type == NativeWindow::RescaleEvent()) {
        Rescale();
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == native.Id()) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            life_.ActivateOnce();
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            life_.Close();
        }
    }
}

// A new scale is a new run at the new size in pixels: a running Show keeps the size it was
// given. The window is activated again from the running one's pump, where a Show may be entered
// again: the inner run animates, the outer waits in its pump and draws nothing more, and the one
// Halt of a close ends both. An inner run that returns with the window still open made no
// picture, and the outer one would go on into a device context that has gone.
void WindowHost::Rescale() {
    if (!life_.Activated() || !life_.Native().Rescale()) {
        return;
    }
    life_.ActivateAtNewSize();
    if (IsOpen()) {
        throw PlatformError("cannot draw the window at the display's new scale");
    }
}

}  // namespace zelvane
