// What the end-to-end harness runs and how long it waits. The commands come from the
// environment, so that the same harness runs the Windows build under Wine:
//   ZELVANE_E2E_PROGRAM        the program             (default: this build's zelvane)
//   ZELVANE_E2E_FAULT_PROGRAM  the run-time error twin (default: this build's one)
//   ZELVANE_E2E_TIMEOUT_MS     start-up and exit timeout (default 5000; Wine wants more)
#pragma once

#include <string>

#include "tests/e2e/client_size.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {

inline constexpr const char* kCaption = "Zelvane";

std::string ProgramCommand();
std::string FaultProgramCommand();
Clock::duration Timeout();

// What the fault twin's own run-time error says: it converts a client width a thousand times
// too wide, asked for as a thousand times the window's 6015 twips, so the numbers follow from
// the desktop's client size.
std::string OverflowMessage();

}  // namespace zelvane::e2e
