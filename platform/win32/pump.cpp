// The event pump: PeekMessage until the thread's queue is empty, each message dispatched to its
// window procedure (the shared DeliverPendingEvents runs the idle hook after it). A close arriving
// here runs Unload inside this call. The queue is read at most once a millisecond
// (read_throttle.h): under Wine an empty PeekMessage is two round trips to the server, and 112 of
// them a frame lengthened its period by 2 to 3 ms.
#include <windows.h>

#include "platform/backend.h"
#include "platform/shared/read_throttle.h"
#include "platform/win32/held_fault.h"

namespace zelvane {
namespace {

ReadThrottle queue_reads;

void DeliverPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        RethrowHeldFault();
    }
}

}  // namespace

void DeliverNativeEvents() {
    if (queue_reads.Due(ReadThrottle::Clock::now())) {
        DeliverPendingMessages();
    }
}

}  // namespace zelvane
