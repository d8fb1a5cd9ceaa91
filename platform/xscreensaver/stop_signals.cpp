// The handler writes one flag, the only thing a handler may safely do here. The fire pumps before
// every row and after its 100 ms frame delay, so a signal is seen within that delay and a frame.
#include "platform/xscreensaver/stop_signals.h"

#include <csignal>

namespace zelvane {
namespace {

volatile std::sig_atomic_t stop_requested = 0;

extern "C" void OnStopSignal(int) {
    stop_requested = 1;
}

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() {
    return stop_requested != 0;
}

}  // namespace zelvane
