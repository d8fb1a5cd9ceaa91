// The window is watched through StructureNotify, which any client may select on any window: a
// ConfigureNotify tells a new size (the root's on a screen change), a DestroyNotify its end.
#include "platform/xscreensaver/x_target.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdio>
#include <cstring>

#include "platform/shared/platform_error.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

// The size xscreensaver's own hacks take for a window of their own.
constexpr unsigned kOwnWidth = 600;
constexpr unsigned kOwnHeight = 480;

std::string Hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

const char* ClassName(int visual_class) {
    switch (visual_class) {
        case StaticGray:
            return "StaticGray";
        case GrayScale:
            return "GrayScale";
        case StaticColor:
            return "StaticColor";
        case PseudoColor:
            return "PseudoColor";
        case DirectColor:
            return "DirectColor";
        default:
            return "TrueColor";
    }
}

// The frame is packed into any true-colour window's pixels. The other classes' pixels are
// indices into a colour map, whose few cells (256 at 8 bits) other clients share and may
// change: the fire would be drawn in colours the hack does not own. Empty when the window is
// drawable; what `what` is and why it is not, otherwise.
std::string RefusalOf(const XWindowAttributes& attributes, const std::string& what) {
    if (attributes.visual->c_class == TrueColor) {
        return {};
    }
    return what + " shows " + std::to_string(attributes.depth) + "-bit " +
           ClassName(attributes.visual->c_class) +
           " colours, indices into a shared colour map: the hack draws only in true colour";
}

}  // namespace

XTarget::XTarget(XConnection& connection, const HackOptions& options)
    : connection_(connection), display_(connection.Get()) {
    switch (options.target) {
        case HackTarget::kRoot:
            if (options.window) {
                Adopt(*options.window, true);
            } else {
                Adopt(DefaultRootWindow(display_), false);
            }
            break;
        case HackTarget::kGivenWindow:
            Adopt(*options.window, true);
            break;
        case HackTarget::kOwnWindow:
            MakeOwnWindow();
            break;
    }
}

XTarget::~XTarget() {
    if (own_ && !gone_) {
        XDestroyWindow(display_, window_);
    }
    XSync(display_, False);
}

// The window's events are selected before its size is read, so that no change falls between.
void XTarget::Adopt(::Window window, bool given) {
    connection_.Sync();
    XSelectInput(display_, window, StructureNotifyMask);
    XWindowAttributes attributes{};
    const Status read = XGetWindowAttributes(display_, window, &attributes);
    const XErrorNote error = connection_.Sync();
    if (read == 0 || error.any) {
        throw NoSuchWindow("window " + Hex(window) + " does not exist");
    }
    if (const std::string refusal =
            RefusalOf(attributes, "window " + Hex(window) + (given ? "" : " (the root)"));
        !refusal.empty()) {
        throw PlatformError(refusal);
    }
    window_ = window;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
}

void XTarget::MakeOwnWindow() {
    const int screen = DefaultScreen(display_);
    window_ =
        XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, kOwnWidth, kOwnHeight, 0,
                            BlackPixel(display_, screen), BlackPixel(display_, screen));
    own_ = true;
    XStoreName(display_, window_, "Zelvane");
    const char* caption = "Zelvane";
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption),
                    static_cast<int>(std::strlen(caption)));
    XClassHint class_hint{const_cast<char*>("zelvane"), const_cast<char*>("Zelvane")};
    XSetClassHint(display_, window_, &class_hint);
    delete_window_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &delete_window_, 1);
    XSelectInput(display_, window_, StructureNotifyMask);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    if (const std::string refusal = RefusalOf(attributes, "the screen"); !refusal.empty()) {
        throw PlatformError(refusal);
    }
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    XMapWindow(display_, window_);
    XFlush(display_);
}

XTarget::Event XTarget::Read() {
    while (!gone_ && XEventsQueued(display_, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        Handle(event);
    }
    // Drawing into a window destroyed since the last read fails before its DestroyNotify
    // arrives; either says the same.
    const XErrorNote error = XConnection::TakeError();
    if (error.any && error.resource == window_) {
        gone_ = true;
    }
    if (gone_) {
        return Event::kGone;
    }
    if (resized_) {
        resized_ = false;
        return Event::kResized;
    }
    return Event::kNone;
}

void XTarget::Handle(const XEvent& event) {
    switch (event.type) {
        case ConfigureNotify:
            if (event.xconfigure.window == window_ &&
                (event.xconfigure.width != width_ || event.xconfigure.height != height_)) {
                width_ = event.xconfigure.width;
                height_ = event.xconfigure.height;
                resized_ = true;
            }
            break;
        case DestroyNotify:
            gone_ = gone_ || event.xdestroywindow.window == window_;
            break;
        case ClientMessage:
            if (own_ && event.xclient.window == window_ && event.xclient.format == 32 &&
                static_cast<Atom>(event.xclient.data.l[0]) == delete_window_) {
                XDestroyWindow(display_, window_);
                XFlush(display_);
                gone_ = true;
            }
            break;
        default:
            break;
    }
}

// A signal that comes between the flag's reading and the poll writes to the stop descriptor,
// which the poll sees: no stop waits for the timeout.
void XTarget::WaitForInput(int milliseconds) const {
    if (XEventsQueued(display_, QueuedAlready) > 0 || StopRequested()) {
        return;
    }
    pollfd watched[] = {{ConnectionNumber(display_), POLLIN, 0},
                        {StopSignalDescriptor(), POLLIN, 0}};
    poll(watched, watched[1].fd >= 0 ? 2 : 1, milliseconds);
}

}  // namespace zelvane
