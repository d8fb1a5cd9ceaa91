// The kernel's memory and timing calls for the project's graphics layer: plain fills, copies and
// sleeps.
#include <chrono>
#include <cstring>
#include <thread>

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

void Sleep(DWORD dwMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
