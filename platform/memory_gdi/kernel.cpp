// The kernel's memory calls for the project's graphics layer: plain copies; and the sleep hook of
// memory_gdi.h. Sleep itself is the runtime's (platform/shared/sleep.cpp): how to wait depends on
// what the program runs on, and the runtime's Sleep asks RunSleepHook first.
#include <cstring>
#include <functional>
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

namespace zelvane::memory_gdi {

void SetSleepHook(std::function<void(DWORD)> hook) {
    SleepHook() = std::move(hook);
}

bool RunSleepHook(DWORD milliseconds) {
    const std::function<void(DWORD)>& hook = SleepHook();
    if (!hook) {
        return false;
    }
    hook(milliseconds);
    return true;
}

}  // namespace zelvane::memory_gdi
