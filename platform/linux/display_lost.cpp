// Xlib's own handler for a broken connection says so in its terms ("XIO: fatal IO error", "X
// connection to :0 broken") before it exits; SDL 2.26 installs none of its own, so there is
// nothing to chain to.
#include "platform/linux/display_lost.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>

#include "platform/linux/fault_report.h"

namespace zelvane {
namespace {

// Nothing else runs: destructors and exit handlers would talk to the dead connection again.
[[noreturn]] int OnLostXServer(Display*) {
    ReportFault("the connection to the X server was lost", false);
    std::_Exit(1);
}

}  // namespace

// A loss found by a write to the closed connection would otherwise raise SIGPIPE, which ends the
// program with no word; ignored, the write fails and Xlib calls the handler.
void EndOnLostXServer() {
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(&OnLostXServer);
}

void EndForDestroyedWindow() {
    ReportFault("the window was destroyed by another program", false);
    std::_Exit(1);
}

}  // namespace zelvane
