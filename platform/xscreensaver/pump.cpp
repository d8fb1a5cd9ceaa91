// The hack's event pump: hands the open saver host what has arrived (the shared
// DeliverPendingEvents runs the idle hook after it). The stop flag is read at every pump, since
// reading it costs nothing; the X connection at most once a millisecond (read_throttle.h).
#include "platform/backend.h"
#include "platform/shared/read_throttle.h"
#include "platform/xscreensaver/hack_host.h"

namespace zelvane {
namespace {

ReadThrottle reads;

}  // namespace

void DeliverNativeEvents() {
    if (HackHost* host = HackHost::Open()) {
        host->Deliver(reads.Due(ReadThrottle::Clock::now()));
    }
}

}  // namespace zelvane
