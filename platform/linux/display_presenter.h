// What a native window needs of its display protocol beyond the framebuffer's create and update:
// one presenter per protocol (x11_presenter.h, wayland_presenter.h), chosen once, as SDL made the
// window.
#pragma once

#include "platform/shared/framebuffer.h"

struct SDL_SysWMmsg;

namespace zelvane {

class DisplayPresenter : public Presenter {
public:
    // Puts the hidden window on the screen, with a black background until the first frame.
    virtual void Show(Framebuffer& framebuffer) = 0;
    // Whether the display has anything for SDL to read.
    virtual bool InputWaiting() const = 0;
    // Throws DisplayLost when the connection has failed, PlatformError when the display refused
    // a request; a window that another program destroyed ends the program.
    virtual void CheckDisplay() const = 0;
    // The same for one of the display's own events, as SDL hands it on.
    virtual void CheckSystemEvent(const SDL_SysWMmsg& message) const = 0;
    // The resolution the twips were turned into pixels at.
    virtual int Dpi() const = 0;
    // Takes the output's scale now, for a new Create: false, with nothing changed, when it is the
    // one drawn at already.
    virtual bool Rescale() = 0;
};

}  // namespace zelvane
