// An X error arrives inside whichever Xlib call read it, and the handler may make no request of
// its own: it only keeps the error, and the program's next look at the display reports it.
#include "platform/linux/x_request_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <optional>

#include "platform/linux/display_lost.h"
#include "platform/shared/platform_error.h"

namespace zelvane {
namespace {

struct Refusal {
    unsigned char error_code;
    unsigned char request_code;
    XID resource;
};

// The first refusal: the ones that follow it (every request on a window that has gone) say
// nothing more.
std::optional<Refusal> first_refusal;

int KeepRefusal(Display*, XErrorEvent* error) {
    if (!first_refusal) {
        first_refusal = Refusal{error->error_code, error->request_code, error->resourceid};
    }
    return 0;
}

bool NamesGoneWindow(const Refusal& refusal, XID window) {
    return refusal.resource == window &&
           (refusal.error_code == BadWindow || refusal.error_code == BadDrawable);
}

}  // namespace

void KeepXRequestErrors() {
    XSetErrorHandler(&KeepRefusal);
}

void CheckXRequests(Display* display, unsigned long window) {
    if (!first_refusal) {
        return;
    }
    const Refusal refusal = *first_refusal;
    if (NamesGoneWindow(refusal, window)) {
        EndForDestroyedWindow();
    }
    char text[128] = "";
    XGetErrorText(display, refusal.error_code, text, sizeof(text));
    // Formatted in place: string concatenation would cost the program several kilobytes here.
    char line[192];
    std::snprintf(line, sizeof(line), "the X server refused a request (%s, request %u)", text,
                  static_cast<unsigned>(refusal.request_code));
    throw PlatformError(line);
}

}  // namespace zelvane
