// The parent makes the windows, one over each monitor, maps and raises them, and holds the grab:
// every key, button and move reaches it and no other client. Each window's fire runs in a child
// with a connection of its own, on the hack's saver host (hack_host.h), drawing into the window
// the parent made as the hack draws into a window it is given. The parent keeps the windows on
// top (any other window mapped or restacked raises them again) and ends everything at the first
// touch. A window an X client makes lives as long as its connection: the parent's windows go
// with it, once the children have stopped drawing.
#include "platform/idle_saver/x11_saver.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/saver/hack_options.h"
#include "app/saver/pointer_slack.h"
#include "app/saver/saver_window.h"
#include "platform/idle_saver/native_events.h"
#include "platform/idle_saver/screen_children.h"
#include "platform/shared/platform_error.h"
#include "platform/xscreensaver/hack_host.h"
#include "platform/xscreensaver/stop_signals.h"
#include "platform/xscreensaver/x_connection.h"
#include "platform/xscreensaver/x_target.h"

namespace zelvane {
namespace {

// How long another client (the window manager's menu, the idle manager itself) may hold the
// keyboard or the pointer before the saver gives up on them.
constexpr auto kGrabPatience = std::chrono::milliseconds(1000);
constexpr auto kGrabRetry = std::chrono::milliseconds(10);

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Area&) const = default;
};

// The monitors RandR reports, each once (a mirrored output repeats one); the screen where it
// reports none, or has no RandR 1.5.
std::vector<Area> Monitors(Display* display) {
    std::vector<Area> areas;
    int event_base = 0;
    int error_base = 0;
    if (XRRQueryExtension(display, &event_base, &error_base)) {
        int count = 0;
        if (XRRMonitorInfo* monitors =
                XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
            for (int i = 0; i < count; ++i) {
                const Area area{monitors[i].x, monitors[i].y, monitors[i].width,
                                monitors[i].height};
                bool repeated = false;
                for (const Area& earlier : areas) {
                    repeated = repeated || earlier == area;
                }
                if (area.width > 0 && area.height > 0 && !repeated) {
                    areas.push_back(area);
                }
            }
            XRRFreeMonitors(monitors);
        }
    }
    if (areas.empty()) {
        const int screen = DefaultScreen(display);
        areas.push_back(Area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
    }
    return areas;
}

// A cursor with no pixel shown, over the windows and in the grab, as the Windows saver hides it.
Cursor BlankCursor(Display* display) {
    const char none = 0;
    const Pixmap empty = XCreateBitmapFromData(display, DefaultRootWindow(display), &none, 1, 1);
    XColor black{};
    const Cursor cursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display, empty);
    return cursor;
}

::Window MakeCover(Display* display, const Area& area, Cursor cursor) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.cursor = cursor;
    const ::Window window = XCreateWindow(
        display, RootWindow(display, screen), area.x, area.y, static_cast<unsigned>(area.width),
        static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel | CWCursor, &attributes);
    XStoreName(display, window, "Zelvane");
    XClassHint class_hint{const_cast<char*>("zelvane-saver"), const_cast<char*>("Zelvane")};
    XSetClassHint(display, window, &class_hint);
    XMapRaised(display, window);
    return window;
}

// The child's connection: a lost server ends it quietly, and the parent says the one line.
[[noreturn]] void EndChildLost() {
    _exit(kDisplayLost);
}

// One screen's fire, in its child: the hack's host on the window the parent made (or the root).
int RunScreen(int parent_connection, HackOptions target_options, std::int16_t cell_size) {
    close(parent_connection);
    SetLostServerEnd(&EndChildLost);
    XConnection connection;
    XTarget target(connection, target_options);
    const std::unique_ptr<Window> saver = CreateSaverWindow(cell_size);
    HackHost host(connection, target, *saver);
    NativeEvents events;
    events.deliver = [](bool read_display) {
        if (HackHost* open = HackHost::Open()) {
            open->Deliver(read_display);
        }
    };
    events.wait_until = [](NativeEvents::Clock::time_point deadline) {
        if (HackHost* open = HackHost::Open()) {
            open->WaitUntil(deadline);
        } else {
            std::this_thread::sleep_until(deadline);
        }
    };
    SetNativeEvents(events);
    return host.Run();
}

HackOptions GivenWindow(::Window window) {
    HackOptions options;
    options.target = HackTarget::kGivenWindow;
    options.window = static_cast<std::uint32_t>(window);
    return options;
}

HackOptions Root() {
    HackOptions options;
    options.target = HackTarget::kRoot;
    return options;
}

// The watch of a lost connection in the parent: the children end (theirs went too), and the
// one line is said here.
ScreenChildren* watched_children = nullptr;

[[noreturn]] void EndLost() {
    if (watched_children != nullptr) {
        watched_children->End(1);
    }
    std::fputs("Zelvane: the connection to the X server was lost\n", stderr);
    _exit(1);
}

class X11Saver {
public:
    X11Saver(XConnection& connection, const SaverOptions& options)
        : display_(connection.Get()), options_(options) {
        watched_children = &children_;
        SetLostServerEnd(&EndLost);
    }
    ~X11Saver() {
        children_.End(0);
        watched_children = nullptr;
        for (const ::Window window : windows_) {
            XDestroyWindow(display_, window);
        }
        XSync(display_, False);
    }
    X11Saver(const X11Saver&) = delete;
    X11Saver& operator=(const X11Saver&) = delete;

    int Run() {
        if (options_.background) {
            StartScreen(0, Root());
            return Watch();
        }
        Cover();
        if (!Grab()) {
            return children_.End(1);
        }
        return Watch();
    }

private:
    void StartScreen(ScreenChildren::Key key, const HackOptions& target) {
        const int parent_connection = ConnectionNumber(display_);
        const std::int16_t cell_size = options_.cell_size;
        children_.Start(key, [parent_connection, target, cell_size] {
            return RunScreen(parent_connection, target, cell_size);
        });
    }

    // The windows go up before the grab is sought, so that the fire shows at once; the
    // windows of others mapped or moved from now on are seen, to stay under the saver's.
    void Cover() {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        const Cursor cursor = BlankCursor(display_);
        for (const Area& area : Monitors(display_)) {
            windows_.push_back(MakeCover(display_, area, cursor));
        }
        XSync(display_, False);
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            StartScreen(static_cast<ScreenChildren::Key>(i), GivenWindow(windows_[i]));
        }
        ::Window root = 0;
        ::Window child = 0;
        int window_x = 0;
        int window_y = 0;
        unsigned buttons = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &first_pointer_.x,
                      &first_pointer_.y, &window_x, &window_y, &buttons);
        cursor_ = cursor;
    }

    bool Grab() {
        const auto deadline = std::chrono::steady_clock::now() + kGrabPatience;
        bool keyboard = false;
        bool pointer = false;
        while (true) {
            keyboard = keyboard || XGrabKeyboard(display_, windows_.front(), False, GrabModeAsync,
                                                 GrabModeAsync, CurrentTime) == GrabSuccess;
            pointer =
                pointer || XGrabPointer(display_, windows_.front(), False,
                                        ButtonPressMask | PointerMotionMask, GrabModeAsync,
                                        GrabModeAsync, None, cursor_, CurrentTime) == GrabSuccess;
            if ((keyboard && pointer) || StopRequested() ||
                std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            pollfd stop{StopSignalDescriptor(), POLLIN, 0};
            poll(&stop, stop.fd >= 0 ? 1 : 0, static_cast<int>(kGrabRetry.count()));
        }
        if ((keyboard && pointer) || StopRequested()) {
            return true;
        }
        std::fprintf(stderr,
                     "Zelvane: another program holds the %s, so the saver could not take it "
                     "and would not see the first touch\n",
                     !keyboard ? "keyboard" : "pointer");
        return false;
    }

    // Until a touch, a stop, or a child's end decides.
    int Watch() {
        while (true) {
            if (XPending(display_) == 0) {
                pollfd watched[] = {{ConnectionNumber(display_), POLLIN, 0},
                                    {children_.Descriptor(), POLLIN, 0},
                                    {StopSignalDescriptor(), POLLIN, 0}};
                poll(watched, watched[2].fd >= 0 ? 3 : 2, -1);
            }
            if (const std::optional<int> decided = children_.Check()) {
                if (*decided == kDisplayLost) {
                    EndLost();
                }
                return children_.End(*decided);
            }
            if (children_.Running().empty()) {
                return 0;
            }
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (EndsIt(event)) {
                    return children_.End(0);
                }
            }
        }
    }

    bool EndsIt(const XEvent& event) {
        switch (event.type) {
            case KeyPress:
            case ButtonPress:
                return true;
            case MotionNotify:
                return MovedPastSlack(first_pointer_.x, first_pointer_.y, event.xmotion.x_root,
                                      event.xmotion.y_root);
            case MapNotify:
                KeepOnTop(event.xmap.window);
                return false;
            case ConfigureNotify:
                KeepOnTop(event.xconfigure.window);
                return false;
            default:
                return false;
        }
    }

    // Another window that appears or moves may have come above the saver's.
    void KeepOnTop(::Window changed) {
        for (const ::Window window : windows_) {
            if (window == changed) {
                return;
            }
        }
        for (const ::Window window : windows_) {
            XRaiseWindow(display_, window);
        }
        XFlush(display_);
    }

    struct Point {
        int x = 0;
        int y = 0;
    };

    Display* display_;
    SaverOptions options_;
    ScreenChildren children_;
    std::vector<::Window> windows_;
    Cursor cursor_ = None;
    Point first_pointer_;
};

}  // namespace

std::optional<int> RunOnX11(const SaverOptions& options) {
    std::optional<XConnection> connection;
    try {
        connection.emplace();
    } catch (const NoXDisplay&) {
        return std::nullopt;
    }
    X11Saver saver(*connection, options);
    return saver.Run();
}

}  // namespace zelvane
