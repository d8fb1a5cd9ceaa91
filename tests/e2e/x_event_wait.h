// The one way the harness waits on an X connection for its next event.
#pragma once

#include <X11/Xlib.h>

#include "tests/e2e/program.h"

namespace zelvane::e2e {

// Waits until the connection has an event to be read, or `deadline` has come; returns whether
// one is there. An event already in Xlib's queue is there at once: any request with a reply
// (a sync, a property read, a query of the tree), and a flush as well, reads the events that have
// come into that queue, and the connection's descriptor then shows nothing of them.
bool WaitForXEvent(Display* display, Clock::time_point deadline);

}  // namespace zelvane::e2e
