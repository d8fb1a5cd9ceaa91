// Start-up failures, named by the system's error code.
#include "platform/win32/platform_error.h"

#include <windows.h>

namespace zelvane {

void ThrowLastError(const std::string& what) {
    throw PlatformError(what + " (system error " + std::to_string(GetLastError()) + ")");
}

}  // namespace zelvane
