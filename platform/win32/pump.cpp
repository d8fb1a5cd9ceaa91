// The event pump: PeekMessage until the thread's queue is empty, each message dispatched to its
// window procedure, then the idle hook. A close arriving here runs Unload inside this call.
#include <windows.h>

#include <functional>
#include <utility>

#include "platform/runtime.h"
#include "platform/win32/held_fault.h"

namespace zelvane {
namespace {

std::function<void()>& PumpHook() {
    static std::function<void()> hook;
    return hook;
}

void DeliverPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        RethrowHeldFault();
    }
}

}  // namespace

void DoEvents() {
    DeliverPendingMessages();
    // A copy, so that a hook may replace or remove itself while it runs.
    if (std::function<void()> hook = PumpHook()) {
        hook();
    }
}

void SetPumpHook(std::function<void()> hook) {
    PumpHook() = std::move(hook);
}

}  // namespace zelvane
