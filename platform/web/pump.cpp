// The event pump: delivers what the page has queued since the last call (the shared
// DeliverPendingEvents runs the idle hook after it).
// It never yields to the browser, so nothing new can arrive while it runs; the frame sleep is
// where the page gets its turn.
#include "platform/backend.h"
#include "platform/web/page.h"
#include "platform/web/window_host.h"

namespace zelvane {

void DeliverNativeEvents() {
    for (std::int32_t event = zelvane_page_take_event(); event != 0;
         event = zelvane_page_take_event()) {
        WindowHost::Deliver(static_cast<PageEvent>(event));
    }
}

}  // namespace zelvane
