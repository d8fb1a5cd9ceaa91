// Runs the saver's window on an X target until it is done: a run of the fire at the target's
// size, a new run whenever the size changes, and the end when the target goes or a stop signal
// comes. Nothing is drawn after either.
#pragma once

#include "platform/runtime.h"
#include "platform/xscreensaver/frame_rate_overlay.h"
#include "platform/xscreensaver/x_connection.h"
#include "platform/xscreensaver/x_target.h"

namespace zelvane {

// `overlay`, when given, draws on every frame (--fps).
void RunOnTarget(XConnection& connection, XTarget& target, Window& window,
                 FrameRateOverlay* overlay = nullptr);

}  // namespace zelvane
