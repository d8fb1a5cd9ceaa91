// The display the window was on has gone while the program ran (the compositor or X server
// ended or dropped the connection), or the window has (another program destroyed it): the
// program ends with a report on standard error alone, since there is no display left to show a
// box on, or the user has just taken the window away on purpose.
#pragma once

#include "platform/shared/platform_error.h"

namespace zelvane {

class DisplayLost : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// From now on a lost X server ends the program with status 1 and the one line that says so.
// Xlib finds the loss inside whichever call met it, and a handler may not return into Xlib, so
// the program ends there rather than by a DisplayLost.
void EndOnLostXServer();

// Another program has destroyed the X window: ends the program at once with status 1 and the one
// line that says so. Nothing else runs: SDL 2.26 hides a window before it destroys it, and waits
// with no end for the gone window's UnmapNotify.
[[noreturn]] void EndForDestroyedWindow();

}  // namespace zelvane
