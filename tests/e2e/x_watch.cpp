// The X side of the end-to-end tests.
#include "tests/e2e/x_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tests/e2e/x_event_wait.h"
#include "tests/e2e/x_picture.h"

namespace zelvane::e2e {
namespace {

// Windows go away while the harness looks at them; a request about one that is gone fails,
// and the harness takes the failure as the answer.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Damage events closer together than this belong to one frame.
constexpr auto kFrameGap = std::chrono::milliseconds(15);

}  // namespace

XWatch::XWatch() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    XSetErrorHandler(IgnoreErrors);
    int damage_error = 0;
    if (!XDamageQueryExtension(display_, &damage_event_, &damage_error)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    int composite_event = 0;
    int composite_error = 0;
    if (!XCompositeQueryExtension(display_, &composite_event, &composite_error)) {
        throw std::runtime_error("the X server has no Composite extension");
    }
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root, &root_return, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            Track(children[i], false);
        }
        XFree(children);
    }
    XSync(display_, False);
}

XWatch::~XWatch() {
    for (auto& [window, tracked] : windows_) {
        if (tracked.contents != 0) {
            XFreePixmap(display_, tracked.contents);
        }
    }
    XCloseDisplay(display_);
}

void XWatch::Track(Window window, bool created) {
    // The server hands the ids of a client that has gone to the next one that connects, so a
    // new window may bear the id of one seen to go.
    if (auto found = windows_.find(window); found != windows_.end()) {
        if (!found->second.destroyed) {
            return;
        }
        if (found->second.contents != 0) {
            XFreePixmap(display_, found->second.contents);
        }
        windows_.erase(found);
    }
    Tracked& tracked = windows_[window];
    tracked.created = created;
    // Property changes wake the harness as soon as a window is captioned.
    XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
    tracked.damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
    if (created) {
        XCompositeRedirectWindow(display_, window, CompositeRedirectAutomatic);
        tracked.redirected = true;
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return;
    }
    tracked.visual = attributes.visual;
    if (attributes.map_state == IsViewable) {
        OnMapped(window, tracked);
    }
}

void XWatch::OnMapped(Window window, Tracked& tracked) {
    if (tracked.mapped) {
        return;
    }
    tracked.mapped = true;
    if (tracked.redirected) {
        if (tracked.contents != 0) {
            XFreePixmap(display_, tracked.contents);
        }
        tracked.contents = XCompositeNameWindowPixmap(display_, window);
        // A program quick to draw presents its first frame within a millisecond of being
        // exposed, and its damage may be queued behind the mapping: then the contents read now
        // already hold that frame, and its damage will show nothing new.
        if (NewPicture(tracked) && tracked.picture) {
            tracked.damaged.push_back(Clock::now());
        }
    }
    // A window that keeps no contents (one there before the watch began): the server paints its
    // background within the request that maps it, so whatever damage is queued once a round
    // trip has come back is that painting, not a frame. Kept contents tell a frame from that
    // painting by themselves.
    XSync(display_, False);
    background_events_ = XEventsQueued(display_, QueuedAlready);
    background_window_ = window;
}

// The events there when it is called, no more: a program that floods the server with drawing
// would otherwise keep the harness reading for ever, and its waits would never time out.
void XWatch::Drain() {
    for (int pending = XPending(display_); pending > 0; --pending) {
        XEvent event;
        XNextEvent(display_, &event);
        const bool background = background_events_ > 0;
        if (background) {
            --background_events_;
        }
        Handle(event, background);
    }
    // One read of the contents for all of a window's damage among these events: a window
    // manager draws a frame's decorations in a few hundred small pieces, and a read of the whole
    // picture for each piece kept the harness seconds behind the display. The contents read are
    // those of now either way, so no frame goes unseen.
    for (Window window : std::exchange(damaged_, {})) {
        if (auto found = windows_.find(window);
            found != windows_.end() && NewPicture(found->second)) {
            found->second.damaged.push_back(Clock::now());
        }
    }
}

void XWatch::Handle(const XEvent& event, bool background) {
    if (event.type == damage_event_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        auto found = windows_.find(damage.drawable);
        if (found != windows_.end() &&
            !(background && damage.drawable == background_window_ && !found->second.redirected)) {
            damaged_.insert(damage.drawable);
        }
        return;
    }
    switch (event.type) {
        case CreateNotify:
            if (event.xcreatewindow.parent == DefaultRootWindow(display_)) {
                Track(event.xcreatewindow.window, true);
            }
            break;
        case ReparentNotify:
            if (event.xreparent.parent != DefaultRootWindow(display_)) {
                Shown(event.xreparent.window);
            }
            break;
        case MapNotify:
            if (auto found = windows_.find(event.xmap.window); found != windows_.end()) {
                Shown(found->first);
                OnMapped(found->first, found->second);
            }
            break;
        case UnmapNotify:
            if (auto found = windows_.find(event.xunmap.window); found != windows_.end()) {
                found->second.mapped = false;
            }
            break;
        case DestroyNotify:
            if (auto found = windows_.find(event.xdestroywindow.window); found != windows_.end()) {
                found->second.mapped = false;
                found->second.destroyed = true;
            }
            break;
        default:
            break;
    }
}

// 5 ms at most: a wait may be for more than the display says (a program's end, a line of its).
void XWatch::Sleep(Clock::time_point deadline) {
    WaitForXEvent(display_, std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
}

std::string XWatch::Caption(Window window) {
    std::string caption;
    char* name = nullptr;
    if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
        caption = name;
        XFree(name);
        return caption;
    }
    const Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        caption.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return caption;
}

std::optional<Window> XWatch::WaitForWindow(const std::string& caption, Clock::duration timeout,
                                            bool mapped) {
    return WaitForWindowMatching([&](const std::string& name) { return name == caption; }, timeout,
                                 mapped);
}

std::optional<Window> XWatch::WaitForWindowMatching(std::function<bool(const std::string&)> matches,
                                                    Clock::duration timeout, bool mapped) {
    std::optional<Window> found;
    WaitUntil(
        [&] {
            for (auto& [window, tracked] : windows_) {
                if (tracked.created && !tracked.destroyed && (tracked.mapped || !mapped) &&
                    matches(Caption(window))) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

std::vector<Window> XWatch::WindowsCaptioned(const std::string& caption) {
    Drain();
    std::vector<Window> found;
    for (auto& [window, tracked] : windows_) {
        if (tracked.created && !tracked.destroyed && tracked.mapped && Caption(window) == caption) {
            found.push_back(window);
        }
    }
    return found;
}

bool XWatch::WaitForShow(Window window, std::function<void()> on_show, Clock::duration timeout) {
    on_show_window_ = window;
    on_show_ = std::move(on_show);
    const bool shown = WaitUntil([&] { return !on_show_; }, timeout);
    on_show_ = nullptr;
    return shown;
}

void XWatch::Shown(Window window) {
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.shown = true;
    }
    if (on_show_ && on_show_window_ == window) {
        std::exchange(on_show_, nullptr)();
    }
}

bool XWatch::WasShown(Window window) const {
    auto found = windows_.find(window);
    return found != windows_.end() && found->second.shown;
}

std::vector<Clock::time_point> XWatch::Frames(Window window) const {
    std::vector<Clock::time_point> frames;
    auto found = windows_.find(window);
    if (found == windows_.end()) {
        return frames;
    }
    for (const Clock::time_point& time : found->second.damaged) {
        if (frames.empty() || time - frames.back() > kFrameGap) {
            frames.push_back(time);
        }
    }
    return frames;
}

bool XWatch::WaitForFrames(Window window, std::size_t count, Clock::duration timeout) {
    return WaitUntil([&] { return Frames(window).size() >= count; }, timeout);
}

bool XWatch::Destroyed(Window window) const {
    auto found = windows_.find(window);
    return found != windows_.end() && found->second.destroyed;
}

bool XWatch::WaitForDestroyed(Window window, Clock::duration timeout) {
    return WaitUntil([&] { return Destroyed(window); }, timeout);
}

std::optional<std::pair<int, int>> XWatch::ClientSize(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    return std::make_pair(attributes.width, attributes.height);
}

// The server sends a damage event once it has drawn, so the contents read on receiving one hold
// that drawing. A picture of one colour throughout is a window cleared (by the server, or by a
// runtime as it takes the window away: Wine does, two seconds after the close on a server with
// no window manager), never a frame.
bool XWatch::NewPicture(Tracked& tracked) {
    std::optional<std::pair<int, int>> size = PixmapSize(tracked.contents);
    std::optional<Picture> contents;
    if (size) {
        contents =
            ReadPicture(display_, tracked.contents, size->first, size->second, tracked.visual);
    }
    if (!contents) {
        return true;
    }
    const Rgb first = contents->pixels.front();
    const bool one_colour = std::all_of(contents->pixels.begin(), contents->pixels.end(),
                                        [&](const Rgb& pixel) { return pixel == first; });
    const bool changed = !tracked.picture || !SamePixels(*tracked.picture, *contents);
    tracked.picture = std::move(contents);
    return changed && !one_colour;
}

std::optional<std::pair<int, int>> XWatch::PixmapSize(Pixmap pixmap) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (pixmap == 0 ||
        XGetGeometry(display_, pixmap, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

std::optional<Picture> XWatch::Capture(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    return ReadPicture(display_, window, attributes.width, attributes.height, attributes.visual);
}

std::optional<Picture> XWatch::LastContents(Window window) {
    auto found = windows_.find(window);
    if (found == windows_.end()) {
        return std::nullopt;
    }
    std::optional<std::pair<int, int>> size = PixmapSize(found->second.contents);
    if (!size) {
        return std::nullopt;
    }
    return ReadPicture(display_, found->second.contents, size->first, size->second,
                       found->second.visual);
}

void XWatch::RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Once the server has answered, the close is on its way to the program: a program let go
    // on straight after a flush could read its events before a busy server had sent it this one.
    XSync(display_, False);
}

}  // namespace zelvane::e2e
