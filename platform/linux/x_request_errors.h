// Requests the X server refused. Xlib's own handler prints six lines of its own ("X Error of
// failed request: BadWindow ...") and exits; this one keeps the first refusal, and the program
// ends at its next look at the display, with one line that says what happened.
#pragma once

struct _XDisplay;

namespace zelvane {

// From now on a refused request is kept rather than printed: call it before SDL opens its
// connection (SDL's own handler passes what it does not handle to the one it found).
void KeepXRequestErrors();

// Ends the program when a request on `window` was refused because the window had gone (another
// program destroyed it, display_lost.h), and throws PlatformError, naming the error, for any
// other refusal.
void CheckXRequests(_XDisplay* display, unsigned long window);

}  // namespace zelvane
