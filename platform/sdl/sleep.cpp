// The frame delay on a desktop: the thread blocks, and the display server keeps the window.
#include <chrono>
#include <thread>

#include "platform/kernel.h"
#include "platform/memory_gdi/memory_gdi.h"

void Sleep(DWORD dwMilliseconds) {
    if (zelvane::memory_gdi::RunSleepHook(dwMilliseconds)) {
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
