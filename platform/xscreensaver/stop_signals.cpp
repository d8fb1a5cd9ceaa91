// The handler writes one flag, the only thing a handler may safely do here, and arms a timer.
// The fire pumps before every row and after its 100 ms frame delay, so a signal is seen within
// that delay and a frame. An X server that does not answer (stopped, or its machine gone) holds
// the hack inside Xlib, waiting for a reply or for room in the socket, where no flag is read:
// the timer then ends the process outright, status 0 as at an ordinary stop. The segment of
// shared memory goes with the server's attachment, marked for removal since it was made.
#include "platform/xscreensaver/stop_signals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace zelvane {
namespace {

// Later than an ordinary stop takes, sooner than the 200 ms a stop is allowed.
constexpr long kForcedEndNanoseconds = 150'000'000;

volatile sig_atomic_t stop_requested = 0;
timer_t forced_end{};
bool forced_end_made = false;

extern "C" void OnStopSignal(int) {
    if (stop_requested == 0 && forced_end_made) {
        itimerspec once{};
        once.it_value.tv_nsec = kForcedEndNanoseconds;
        timer_settime(forced_end, 0, &once, nullptr);
    }
    stop_requested = 1;
}

extern "C" void OnForcedEnd(int) {
    _exit(0);
}

}  // namespace

void CatchStopSignals() {
    struct sigaction forced {};
    forced.sa_handler = &OnForcedEnd;
    sigemptyset(&forced.sa_mask);
    sigaction(SIGALRM, &forced, nullptr);
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    forced_end_made = timer_create(CLOCK_MONOTONIC, &expiry, &forced_end) == 0;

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
