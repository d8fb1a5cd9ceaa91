// The kernel's memory calls for the project's graphics layer: plain fills and copies. Sleep is
// the runtime's (platform/<runtime>/sleep.cpp): how to wait depends on what the program runs on.
#include <cstring>

#include "platform/memory_gdi/kernel_api.h"

void RtlFillMemory(void* Destination, std::size_t Length, int Fill) {
    if (Length != 0) {
        std::memset(Destination, Fill, Length);
    }
}

void RtlMoveMemory(void* Destination, const void* Source, std::size_t Length) {
    if (Length != 0) {
        std::memmove(Destination, Source, Length);
    }
}
