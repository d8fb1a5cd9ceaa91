// The graphics calls and records that the renderer uses. On Windows they are the system's own;
// elsewhere the project's native graphics layer (platform/posix/) provides the same contract.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/posix/gdi_api.h"
#endif
