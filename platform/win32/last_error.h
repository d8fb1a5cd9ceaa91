// Start-up failures of the system's own calls, named by their cause.
#pragma once

#include <string>

#include "platform/shared/platform_error.h"

namespace zelvane {

// Raises PlatformError for `what` (e.g. "cannot register the window class") with its cause:
// the system's own words for GetLastError's code, and the code. Some calls fail without setting
// a code, so the caller clears it (SetLastError(ERROR_SUCCESS)) before the call; a failure that
// left none says so, rather than ending in a bare "system error 0".
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace zelvane
