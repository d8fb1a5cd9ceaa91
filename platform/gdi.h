// The graphics calls and records that the renderer uses. On Windows they are the system's own;
// elsewhere the project's own graphics layer (platform/memory_gdi/) provides the same contract.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/memory_gdi/gdi_api.h"
#endif
