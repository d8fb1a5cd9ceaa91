// The event pump: PeekMessage until the thread's queue is empty, each message dispatched to its
// window procedure, then the idle hook. A close arriving here runs Unload inside this call.
#include <windows.h>

#include "platform/pump_hook.h"
#include "platform/runtime.h"
#include "platform/win32/held_fault.h"

namespace zelvane {
namespace {

void DeliverPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        RethrowHeldFault();
    }
}

}  // namespace

void DeliverPendingEvents() {
    DeliverPendingMessages();
    RunPumpHook();
}

}  // namespace zelvane
