// MIT-SHM for the window's frames. SDL's own window surface does the same, but ends every
// update with XSync: a round trip, a block and a wake-up each frame, only to learn that the
// server is done with the memory. Here the server's completion event tells the same; it is read
// with the window's events, and Xlib then counts the put's request as processed. The fire
// writes the next frame 100 ms later, so by then it is long in.
#include "platform/posix/shm_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace zelvane {
namespace {

// Attaching is the one request here that can fail (a server on another machine cannot map our
// memory); Xlib reports that through its one error handler, which is replaced for that call.
bool attach_failed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

bool IsXrgb(const XImage& image) {
    return image.bits_per_pixel == 32 && image.byte_order == LSBFirst &&
           image.red_mask == 0xff0000 && image.green_mask == 0x00ff00 &&
           image.blue_mask == 0x0000ff;
}

}  // namespace

std::unique_ptr<ShmImage> ShmImage::Create(Display* display, ::Window window, int width,
                                           int height) {
    XWindowAttributes attributes;
    if (XShmQueryExtension(display) == False ||
        XGetWindowAttributes(display, window, &attributes) == 0) {
        return nullptr;
    }
    std::unique_ptr<ShmImage> shm(new ShmImage(display, window));
    shm->image_ = XShmCreateImage(
        display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
        &shm->segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (shm->image_ == nullptr || !IsXrgb(*shm->image_) || !shm->Attach()) {
        return nullptr;
    }
    shm->gc_ = XCreateGC(display, window, 0, nullptr);
    return shm;
}

bool ShmImage::Attach() {
    const auto bytes =
        static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(image_->height);
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        return false;
    }
    void* address = shmat(segment_.shmid, nullptr, 0);
    // Marked for removal at once: the segment goes when both sides have let go of it, however
    // the program ends.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        return false;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(address);
    segment_.readOnly = True;

    attach_failed = false;
    XErrorHandler previous = XSetErrorHandler(&NoteAttachFailure);
    const Status sent = XShmAttach(display_, &segment_);
    XSync(display_, False);
    XSetErrorHandler(previous);
    attached_ = sent != 0 && !attach_failed;
    return attached_;
}

// The reverse of Create, each handle checked and cleared. The server handles the detach after
// any put still queued before it.
ShmImage::~ShmImage() {
    if (gc_ != nullptr) {
        XFreeGC(display_, gc_);
        gc_ = nullptr;
    }
    if (attached_) {
        XShmDetach(display_, &segment_);
        XFlush(display_);
        attached_ = false;
    }
    if (segment_.shmaddr != nullptr) {
        shmdt(segment_.shmaddr);
        segment_.shmaddr = nullptr;
    }
    if (image_ != nullptr) {
        image_->data = nullptr;  // the segment's, not the image's to free
        XDestroyImage(image_);
        image_ = nullptr;
    }
}

void ShmImage::Put() {
    put_serial_ = NextRequest(display_);
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, static_cast<unsigned>(image_->width),
                 static_cast<unsigned>(image_->height),
                 /*send_event=*/True);
    XFlush(display_);
    put_pending_ = true;
}

// The completion event is taken out of the queue, so that SDL is not asked to pump for it. If
// it is not in yet (nor already read by SDL), a round trip makes sure the server is done.
void ShmImage::AwaitPut() {
    if (!put_pending_) {
        return;
    }
    const int completion = XShmGetEventBase(display_) + ShmCompletion;
    XEvent event;
    if (XCheckTypedWindowEvent(display_, window_, completion, &event) == False && !PutRead()) {
        XSync(display_, False);
        XCheckTypedWindowEvent(display_, window_, completion, &event);
    }
    put_pending_ = false;
}

bool ShmImage::PutRead() const {
    // Request numbers wrap around; the difference tells which came first.
    return static_cast<long>(LastKnownRequestProcessed(display_) - put_serial_) >= 0;
}

}  // namespace zelvane
