// The device context follows the presenter from buffer to buffer: a presenter that hands each
// frame over in a buffer of its own (a Wayland compositor's) has the next drawn in another.
#include "platform/shared/framebuffer.h"

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/platform_error.h"

namespace zelvane {

Framebuffer::Framebuffer(Presenter& presenter)
    : presenter_(presenter), pixels_(presenter.Create()) {
    hdc_ = memory_gdi::CreateSurfaceDC(pixels_.data, pixels_.width, pixels_.height, pixels_.pitch,
                                       &Framebuffer::Presented, this);
    if (hdc_ == nullptr) {
        throw PlatformError("cannot create the window's device context");
    }
}

Framebuffer::~Framebuffer() {
    DeleteDC(hdc_);
}

void Framebuffer::Retarget(void* data) {
    if (data != pixels_.data) {
        pixels_.data = data;
        memory_gdi::RetargetSurfaceDC(hdc_, data);
    }
}

void Framebuffer::Presented(void* context) {
    auto* self = static_cast<Framebuffer*>(context);
    self->Retarget(self->presenter_.Update());
}

}  // namespace zelvane
