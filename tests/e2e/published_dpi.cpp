#include "tests/e2e/published_dpi.h"

#include <X11/Xatom.h>

#include <stdexcept>

namespace zelvane::e2e {

PublishedDpi::PublishedDpi(int dpi) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open $DISPLAY");
    }
    if (const char* old = XResourceManagerString(display_)) {
        saved_ = old;
    }
    Set(saved_.value_or("") + "\nXft.dpi:\t" + std::to_string(dpi) + "\n");
}

PublishedDpi::~PublishedDpi() {
    if (saved_) {
        Set(*saved_);
    } else {
        XDeleteProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER);
        XSync(display_, False);
    }
    XCloseDisplay(display_);
}

void PublishedDpi::Set(const std::string& resources) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display_, False);
}

}  // namespace zelvane::e2e
