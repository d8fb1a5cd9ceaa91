// The picture the hack draws into, at the target window's size, and the device context over it:
// each BitBlt or StretchBlt into the context puts the picture on the window. The pixels are in
// memory the X server shares when it can (MIT-SHM: a full-screen frame is 8 MB, too much to send
// down the socket ten times a second), and in the hack's own memory otherwise.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "platform/gdi.h"
#include "platform/xscreensaver/frame_rate_overlay.h"
#include "platform/xscreensaver/x_connection.h"

namespace zelvane {

class XFrame {
public:
    // Throws PlatformError when the picture or its context cannot be made.
    XFrame(XConnection& connection, ::Window window, Visual* visual, int depth, int width,
           int height);
    // Waits for the server to be done with the pixels before they go.
    ~XFrame();
    XFrame(const XFrame&) = delete;
    XFrame& operator=(const XFrame&) = delete;

    HDC Hdc() const { return hdc_; }
    bool Shared() const { return shared_; }
    // Has `overlay` (none when null) draw on each frame before it goes to the window.
    void SetOverlay(FrameRateOverlay* overlay) { overlay_ = overlay; }

private:
    void Release();
    bool AttachShared(Visual* visual, int depth);
    void MakePrivate(Visual* visual, int depth);
    static void Present(void* context);

    XConnection& connection_;
    Display* display_;
    ::Window window_;
    int width_;
    int height_;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    std::unique_ptr<char[]> private_pixels_;
    HDC hdc_ = nullptr;
    FrameRateOverlay* overlay_ = nullptr;
};

}  // namespace zelvane
