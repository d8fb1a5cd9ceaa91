// The harness's settings, read from the environment with this build's defaults.
#include "tests/e2e/e2e_config.h"

#include <cmath>
#include <cstdlib>

namespace zelvane::e2e {
namespace {

// An empty variable counts as unset and gives the fallback.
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
    const int width = ExpectedClientSize().first;
    // Works back from pixels to resolution at 1440 twips an inch: 401 * 1440 / 6015 is 96.
    // Rounding absorbs the fraction lost in a whole-pixel width, as 602 gives about 144.1.
    const long dpi = std::lround(width * 1440.0 / 6015.0);
    return "Zelvane: Arithmetic overflow: the window's width of " + std::to_string(width * 1000) +
           " pixels does not fit in 16 bits (6015000 twips at the display's resolution of " +
           std::to_string(dpi) + " dpi)";
}

Clock::duration Timeout() {
    // std::stol throws when the text does not start with a number.
    return std::chrono::milliseconds(std::stol(FromEnvironment("ZELVANE_E2E_TIMEOUT_MS", "5000")));
}

}  // namespace zelvane::e2e
