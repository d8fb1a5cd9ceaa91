// The window's picture in memory shared with the X server (MIT-SHM): a frame goes to the screen
// as one request, with no round trip. The server tells with an event when it has read a frame;
// the image must not be written again before that event has been read (AwaitPut).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

namespace zelvane {

class ShmImage {
public:
    // An image of the window's size and visual. Null when the display shares no memory with
    // this process (a remote display, or a server without the extension) or when the visual's
    // pixels are not 32-bit B, G, R, X in memory.
    static std::unique_ptr<ShmImage> Create(Display* display, ::Window window, int width,
                                            int height);
    ~ShmImage();
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    // Rows of 32-bit pixels, top-down, Pitch() bytes apart.
    void* Pixels() const { return image_->data; }
    std::int32_t Pitch() const { return image_->bytes_per_line; }

    // Asks the server to draw the image at the window's origin.
    void Put();
    // Returns once the server has read the image last put: normally at once, its completion
    // event having been read with the window's events. Call it before writing the image.
    void AwaitPut();

private:
    ShmImage(Display* display, ::Window window) : display_(display), window_(window) {}
    bool Attach();
    bool PutRead() const;

    Display* display_;
    ::Window window_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
    GC gc_ = nullptr;
    bool put_pending_ = false;
    unsigned long put_serial_ = 0;  // the request number of the last put
};

}  // namespace zelvane
