// The memory and timing calls that the renderer uses: the system's own on
// Windows, the project's own graphics layer (platform/memory_gdi/) elsewhere.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/memory_gdi/kernel_api.h"
#endif
