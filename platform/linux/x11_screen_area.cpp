// The EWMH properties are read with plain Xlib calls on SDL's own connection, before the window
// is first mapped, so that it is sized and placed once, while nothing of it is shown yet.
#include "platform/linux/x11_screen_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace zelvane {
namespace {

// A window manager answers the request at once; one that has stopped answering must not hold up
// the start for long.
constexpr std::chrono::milliseconds kFrameAnswerWait{250};

// The 32-bit items of a property (which Xlib hands back as longs), or none.
std::vector<long> Longs(Display* display, ::Window window, Atom property, Atom type) {
    Atom actual_type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual_type, &format,
                           &count, &left, &data) == Success &&
        actual_type == type && format == 32 && data != nullptr) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

bool Supports(Display* display, const char* hint) {
    const std::vector<long> supported =
        Longs(display, DefaultRootWindow(display), Intern(display, "_NET_SUPPORTED"), XA_ATOM);
    const auto wanted = static_cast<long>(Intern(display, hint));
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

std::optional<FrameExtents> FrameProperty(Display* display, ::Window window, Atom extents) {
    const std::vector<long> items = Longs(display, window, extents, XA_CARDINAL);
    if (items.size() < 4) {
        return std::nullopt;
    }
    return FrameExtents{static_cast<int>(items[0]), static_cast<int>(items[1]),
                        static_cast<int>(items[2]), static_cast<int>(items[3])};
}

struct PropertyOf {
    ::Window window;
    Atom property;
};

Bool IsChangeOf(Display*, XEvent* event, XPointer argument) {
    const auto* wanted = reinterpret_cast<const PropertyOf*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == wanted->window &&
                   event->xproperty.atom == wanted->property
               ? True
               : False;
}

// The manager's answer is a change of the probe's property, read on SDL's connection, where it
// is the one event for that window.
bool AwaitChange(Display* display, const PropertyOf& change) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kFrameAnswerWait;
    XEvent event;
    for (;;) {
        if (XCheckIfEvent(display, &event, &IsChangeOf,
                          reinterpret_cast<XPointer>(const_cast<PropertyOf*>(&change))) == True) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&connection, 1, static_cast<int>(left.count()) + 1) <= 0) {
            return false;
        }
    }
}

// The length left of `room` once `frame` is taken from it, no longer than `wanted`, at least 1.
int Held(int wanted, int room, int frame) {
    return std::max(1, std::min(wanted, room - frame));
}

// A window of the program's kind that is never shown, for the window manager to measure: a
// manager asked for the frame of the program's own window (openbox is) takes the window into a
// frame and out again to measure it, after which nothing the program draws there reaches the
// screen.
class ProbeWindow {
public:
    ProbeWindow(Display* display, int width, int height)
        : display_(display),
          id_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0,
                                  0)) {
        XSelectInput(display_, id_, PropertyChangeMask);
        // Of a fixed size, as the program's window is: managers draw no resize handle on those.
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
        XSetWMNormalHints(display_, id_, &hints);
    }
    ~ProbeWindow() { XDestroyWindow(display_, id_); }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    ::Window Id() const { return id_; }

private:
    Display* display_;
    ::Window id_;
};

}  // namespace

ScreenArea WorkArea(Display* display) {
    const ::Window root = DefaultRootWindow(display);
    const std::vector<long> areas =
        Longs(display, root, Intern(display, "_NET_WORKAREA"), XA_CARDINAL);
    const std::vector<long> current =
        Longs(display, root, Intern(display, "_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
    if (4 * desktop + 4 > areas.size()) {
        desktop = 0;
    }
    if (areas.size() >= 4 && areas[4 * desktop + 2] > 0 && areas[4 * desktop + 3] > 0) {
        return ScreenArea{
            static_cast<int>(areas[4 * desktop]), static_cast<int>(areas[4 * desktop + 1]),
            static_cast<int>(areas[4 * desktop + 2]), static_cast<int>(areas[4 * desktop + 3])};
    }
    const int screen = DefaultScreen(display);
    return ScreenArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

FrameExtents ExpectedFrame(Display* display, int client_width, int client_height) {
    if (!Supports(display, "_NET_REQUEST_FRAME_EXTENTS")) {
        return FrameExtents{};
    }
    const ProbeWindow probe(display, client_width, client_height);
    const Atom extents = Intern(display, "_NET_FRAME_EXTENTS");
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe.Id();
    request.xclient.message_type = Intern(display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    if (!AwaitChange(display, PropertyOf{probe.Id(), extents})) {
        return FrameExtents{};
    }
    return FrameProperty(display, probe.Id(), extents).value_or(FrameExtents{});
}

HeldWindow HoldToArea(int client_width, int client_height, const FrameExtents& frame,
                      const ScreenArea& area) {
    HeldWindow held;
    held.client_width = Held(client_width, area.width, frame.left + frame.right);
    held.client_height = Held(client_height, area.height, frame.top + frame.bottom);
    held.outer_x = area.x + (area.width - (held.client_width + frame.left + frame.right)) / 2;
    held.outer_y = area.y + (area.height - (held.client_height + frame.top + frame.bottom)) / 2;
    return held;
}

}  // namespace zelvane
