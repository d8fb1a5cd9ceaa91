// What the Wayland tests share: the program started with its protocol log on standard error,
// and waits on what that log tells.
#pragma once

#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {

// The command of `program` with libwayland's debug log switched on.
inline std::string Logged(const std::string& program) {
    return "env WAYLAND_DEBUG=1 " + program;
}

inline ProtocolLog LogOf(const Program& program) {
    return ProtocolLog(program.StandardError());
}

// Waits until the program has attached `count` buffers in all (its black background first).
bool WaitForBuffers(const Program& program, int count, Clock::duration timeout);

// sway places a new floating window, and draws the buffers committed to it, on its own clock,
// later on a loaded machine: the window is ready to be judged once the screen shows the fire's
// bottom row at the place sway says the window is (or one of the two rows above: at a
// fractional scale sway's frame below the window takes up to two rows of the rectangle it
// gives). Gives that window.
std::optional<View> WaitForFireOnScreen(SwayWatch& watch, pid_t pid, Clock::duration timeout);

}  // namespace zelvane::e2e
