// The X window the hack draws on: the root (or the virtual root XScreenSaver names), a window
// someone else made and named by its id, or an ordinary window of the hack's own, captioned
// "Zelvane" and resizable. The target is watched for what ends or restarts a run: a new size,
// its destruction, or (the hack's own window) the window manager's close.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/saver/hack_options.h"
#include "platform/xscreensaver/x_connection.h"

namespace zelvane {

// The window id given names no window on the display: a fault of the command line.
class NoSuchWindow : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XTarget {
public:
    enum class Event { kNone, kResized, kGone };

    // Finds or makes the window; throws NoSuchWindow for an id that names none, PlatformError
    // for a window whose pixels are not true colour (indices into a colour map).
    XTarget(XConnection& connection, const HackOptions& options);
    // Destroys the hack's own window; a window of someone else's is left as it is.
    ~XTarget();
    XTarget(const XTarget&) = delete;
    XTarget& operator=(const XTarget&) = delete;

    ::Window Id() const { return window_; }
    Visual* GetVisual() const { return visual_; }
    int Depth() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Reads what the server has sent, without waiting: kGone once the window has been destroyed
    // or closed (for good), else kResized when its size changed since the last call.
    Event Read();
    // Waits up to `milliseconds` (-1: as long as it takes) for the server to send something or a
    // stop signal to come; at once when either has already happened.
    void WaitForInput(int milliseconds) const;

private:
    void Adopt(::Window window, bool given);
    void MakeOwnWindow();
    void Handle(const XEvent& event);

    XConnection& connection_;
    Display* display_;
    ::Window window_ = 0;
    bool own_ = false;
    Atom delete_window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = false;
    bool gone_ = false;
};

}  // namespace zelvane
