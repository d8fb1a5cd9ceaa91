// One connection, one error record: the hack is single-threaded and its requests are few.
#include "platform/xscreensaver/x_connection.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/xscreensaver/x_open_failure.h"

namespace zelvane {
namespace {

XErrorNote last_error;
void (*lost_server_end)() = nullptr;

int RecordError(Display*, XErrorEvent* error) {
    last_error = XErrorNote{true, error->error_code, error->resourceid};
    return 0;
}

[[noreturn]] int OnLostServer(Display*) {
    if (lost_server_end != nullptr) {
        lost_server_end();
    }
    std::fputs("zelvane: the connection to the X server was lost\n", stderr);
    std::_Exit(1);
}

}  // namespace

void SetLostServerEnd(void (*end)()) {
    lost_server_end = end;
}

XConnection::XConnection(const char* name) {
    if (name == nullptr) {
        name = std::getenv("DISPLAY");
    }
    if (name == nullptr || *name == '\0') {
        throw NoXDisplay("no X display to draw on: DISPLAY is not set");
    }
    // A server gone under a write would raise SIGPIPE, which ends the hack with no word; ignored,
    // the write fails and Xlib calls the handler below (or the open fails, and says why).
    std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    display_ = XOpenDisplay(name);
    if (display_ == nullptr) {
        throw NoXDisplay("no X display to draw on: " + WhyDisplayDidNotOpen(name, errno));
    }
    XSetErrorHandler(&RecordError);
    XSetIOErrorHandler(&OnLostServer);
}

XConnection::~XConnection() {
    XCloseDisplay(display_);
}

XErrorNote XConnection::Sync() {
    XSync(display_, False);
    return TakeError();
}

XErrorNote XConnection::TakeError() {
    const XErrorNote note = last_error;
    last_error = XErrorNote{};
    return note;
}

}  // namespace zelvane
