// The frame delay on a desktop: the thread blocks, and the display server keeps the window.
#include <chrono>
#include <thread>

#include "platform/kernel.h"

void Sleep(DWORD dwMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
