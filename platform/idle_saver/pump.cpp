// The saver's event pump: hands the screen's host what has arrived (the shared
// DeliverPendingEvents runs the idle hook after it), asking the display at most once a
// millisecond (read_throttle.h).
#include "platform/backend.h"
#include "platform/idle_saver/native_events.h"
#include "platform/shared/read_throttle.h"

namespace zelvane {
namespace {

ReadThrottle reads;

}  // namespace

void DeliverNativeEvents() {
    if (const NativeEvents& events = CurrentNativeEvents(); events.deliver != nullptr) {
        events.deliver(reads.Due(ReadThrottle::Clock::now()));
    }
}

}  // namespace zelvane
