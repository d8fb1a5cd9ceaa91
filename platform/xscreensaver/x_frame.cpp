// A shared segment is marked for removal as soon as the server has attached it, so that it goes
// with the two attachments whatever way the hack ends. The server reads a shared picture after
// the put request returns; the next frame is drawn a frame delay later, and the segment is only
// detached once the server has answered (XSync).
#include "platform/xscreensaver/x_frame.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>
#include <new>

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"

namespace zelvane {

XFrame::XFrame(XConnection& connection, ::Window window, Visual* visual, int depth, int width,
               int height)
    : connection_(connection),
      display_(connection.Get()),
      window_(window),
      width_(width),
      height_(height) {
    try {
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        if (!AttachShared(visual, depth)) {
            MakePrivate(visual, depth);
        }
        hdc_ = memory_gdi::CreateSurfaceDC(image_->data, width_, height_, image_->bytes_per_line,
                                           &XFrame::Present, this);
        if (hdc_ == nullptr) {
            throw PlatformError("cannot create the screen's device context");
        }
    } catch (...) {
        Release();
        throw;
    }
}

XFrame::~XFrame() {
    Release();
}

void XFrame::Release() {
    if (hdc_ != nullptr) {
        DeleteDC(hdc_);
        hdc_ = nullptr;
    }
    XSync(display_, False);
    if (shared_) {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        shared_ = false;
    }
    if (image_ != nullptr) {
        image_->data = nullptr;  // the pixels are not Xlib's to free
        XDestroyImage(image_);
        image_ = nullptr;
    }
    if (gc_ != nullptr) {
        XFreeGC(display_, gc_);
        gc_ = nullptr;
    }
    connection_.TakeError();
}

bool XFrame::AttachShared(Visual* visual, int depth) {
    if (XShmQueryExtension(display_) == False) {
        return false;
    }
    image_ =
        XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                        static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (image_ == nullptr || image_->bits_per_pixel != 32) {
        return false;
    }
    const auto bytes =
        static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height_);
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        return false;
    }
    segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        return false;
    }
    connection_.Sync();
    XShmAttach(display_, &segment_);
    // A server on another machine, or one that may not see our memory, refuses the segment.
    const bool attached = !connection_.Sync().any;
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(segment_.shmaddr);
        return false;
    }
    image_->data = segment_.shmaddr;
    shared_ = true;
    return true;
}

void XFrame::MakePrivate(Visual* visual, int depth) {
    if (image_ != nullptr) {
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    const int pitch = width_ * 4;
    const auto bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height_);
    private_pixels_.reset(new (std::nothrow) char[bytes]());
    if (!private_pixels_) {
        throw std::bad_alloc();
    }
    image_ = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                          private_pixels_.get(), static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 32, pitch);
    if (image_ == nullptr) {
        throw PlatformError("cannot create the screen's picture");
    }
}

void XFrame::Present(void* context) {
    auto* self = static_cast<XFrame*>(context);
    const auto width = static_cast<unsigned>(self->width_);
    const auto height = static_cast<unsigned>(self->height_);
    if (self->overlay_ != nullptr) {
        self->overlay_->OnPresent(
            {self->image_->data, self->width_, self->height_, self->image_->bytes_per_line},
            FrameRateMeter::Clock::now());
    }
    if (self->shared_) {
        XShmPutImage(self->display_, self->window_, self->gc_, self->image_, 0, 0, 0, 0, width,
                     height, False);
    } else {
        XPutImage(self->display_, self->window_, self->gc_, self->image_, 0, 0, 0, 0, width,
                  height);
    }
    XFlush(self->display_);
}

}  // namespace zelvane
