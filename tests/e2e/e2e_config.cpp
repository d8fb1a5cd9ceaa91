// The harness's settings, read from the environment with this build's defaults.
#include "tests/e2e/e2e_config.h"

#include <cstdlib>

namespace zelvane::e2e {
namespace {

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::string ProgramCommand() {
    return FromEnvironment("ZELVANE_E2E_PROGRAM", ZELVANE_E2E_DEFAULT_PROGRAM);
}

std::string FaultProgramCommand() {
    return FromEnvironment("ZELVANE_E2E_FAULT_PROGRAM", ZELVANE_E2E_DEFAULT_FAULT_PROGRAM);
}

std::string OverflowMessage() {
    return "Zelvane: Arithmetic overflow: " + std::to_string(ExpectedClientSize().first * 1000) +
           " does not fit in 16 bits";
}

Clock::duration Timeout() {
    return std::chrono::milliseconds(std::stol(FromEnvironment("ZELVANE_E2E_TIMEOUT_MS", "5000")));
}

}  // namespace zelvane::e2e
