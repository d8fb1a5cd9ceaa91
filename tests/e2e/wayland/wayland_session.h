// What the Wayland tests share: the program started with its protocol log on standard error,
// and waits on what that log tells.
#pragma once

#include <string>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/protocol_log.h"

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

}  // namespace zelvane::e2e
