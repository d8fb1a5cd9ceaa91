// How long the saver contract suite waits for a saver to start, or for what it waits on to
// happen: ZELVANE_E2E_TIMEOUT_MS, or 20 s (Wine starts a program in a second or two, more on a
// loaded machine).
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/e2e/program.h"

namespace zelvane::e2e {

inline Clock::duration StartTimeout() {
    const char* text = std::getenv("ZELVANE_E2E_TIMEOUT_MS");
    return std::chrono::milliseconds(text != nullptr && *text != '\0' ? std::stol(text) : 20000);
}

}  // namespace zelvane::e2e
