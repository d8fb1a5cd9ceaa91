// The memory and timing calls that the simulation and renderer use: the system's own on
// Windows, the project's native layer (platform/posix/) elsewhere.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/posix/kernel_api.h"
#endif
