// The kernel's memory and timing calls for the project's graphics layer: plain copies and
// sleeps, and the sleep hook of memory_gdi.h.
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

#include "platform/memory_gdi/kernel_api.h"
#include "platform/memory_gdi/memory_gdi.h"

namespace {

std::function<void(DWORD)>& SleepHook() {
    static std::function<void(DWORD)> hook;
    return hook;
}

}  // namespace

void RtlMoveMemory(void* Destination, const void* Source, std::size_t Length) {
    if (Length != 0) {
        std::memmove(Destination, Source, Length);
    }
}

void Sleep(DWORD dwMilliseconds) {
    if (const std::function<void(DWORD)>& hook = SleepHook()) {
        hook(dwMilliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace zelvane::memory_gdi {

void SetSleepHook(std::function<void(DWORD)> hook) {
    SleepHook() = std::move(hook);
}

}  // namespace zelvane::memory_gdi
