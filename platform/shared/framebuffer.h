// A native window's framebuffer over the project's graphics layer. The native side is a Presenter,
// the three steps of any toolkit's software framebuffer: create (the pixels the frame is drawn in,
// at the window's size), update (the finished frame to the screen) and destroy (its destructor).
// Framebuffer holds the device context over those pixels, so that no window assembles "pixels and
// a presented callback" itself.
#pragma once

#include "platform/gdi.h"

namespace zelvane {

// Rows top-down of 32-bit pixels, bytes B, G, R, X, `pitch` bytes from one row to the next.
struct FramePixels {
    void* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // Where the frame is drawn. Called once for each Framebuffer made over this presenter.
    virtual FramePixels Create() = 0;
    // Puts the frame just drawn on the screen, and says where the next one is drawn: the same
    // pixels, or another buffer of the same size and layout.
    virtual void* Update() = 0;
};

class Framebuffer {
public:
    // A device context over presenter.Create(), each frame drawn into it (BitBlt, StretchBlt)
    // handed to presenter.Update(). Throws PlatformError when the context cannot be made.
    explicit Framebuffer(Presenter& presenter);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    HDC Hdc() const { return hdc_; }
    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    // The presenter has put a picture of its own up and has the next frame drawn at `data`.
    void Retarget(void* data);

private:
    static void Presented(void* context);

    Presenter& presenter_;
    FramePixels pixels_;
    HDC hdc_ = nullptr;
};

}  // namespace zelvane
