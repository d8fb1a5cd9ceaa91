// The memory and timing calls of the Windows kernel that the renderer uses,
// declared for the project's graphics layer with the documented signatures and argument order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/memory_gdi/gdi_api.h"

// Copies `Length` bytes; the blocks may overlap.
void RtlMoveMemory(void* Destination, const void* Source, std::size_t Length);
// Suspends the calling thread for at least `dwMilliseconds`. Defined with the shared runtime
// (platform/shared/sleep.cpp), not by the graphics layer: it hands the delay to the test hook of
// memory_gdi.h or to the backend's SuspendFor (platform/backend.h), since a desktop thread may
// block and a page's may only yield to the browser.
void Sleep(DWORD dwMilliseconds);
