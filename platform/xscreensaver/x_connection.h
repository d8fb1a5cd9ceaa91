// The hack's own connection to the X server, and what the server says back. Errors the server
// reports are recorded, not fatal as Xlib has them by default: a window that XScreenSaver (or
// whoever owns it) destroys under the running hack makes the next drawing fail, and that is the
// hack's cue to end. A lost connection ends the program with one line and status 1.
#pragma once

#include <stdexcept>

struct _XDisplay;

namespace zelvane {

// No X server to draw on (DISPLAY unset, as in a Wayland session, or not answering).
class NoXDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The last error the server reported since the previous Take, if any.
struct XErrorNote {
    bool any = false;
    unsigned char code = 0;
    unsigned long resource = 0;
};

// What a lost connection does in place of its line and status 1 (none: those): `end` ends the
// process and does not return. A program of several processes says the line once, in one.
void SetLostServerEnd(void (*end)());

class XConnection {
public:
    // Opens display `name`, $DISPLAY when null; throws NoXDisplay.
    explicit XConnection(const char* name = nullptr);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    _XDisplay* Get() const { return display_; }

    // Waits for the server to answer everything sent so far, then takes the error it reported.
    XErrorNote Sync();
    // The error reported so far, without asking the server.
    static XErrorNote TakeError();

private:
    _XDisplay* display_;
};

}  // namespace zelvane
