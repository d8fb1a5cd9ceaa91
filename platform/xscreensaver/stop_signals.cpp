// The handler writes one flag and one byte into a pipe, the only things a handler may safely do
// here, and arms a timer. The fire pumps before every row, and its frame delay and the host's
// waits poll the pipe beside the X connection, so a signal is seen within a row. An X server that
// does not answer (stopped, or its machine gone) holds the hack inside Xlib, waiting for a reply
// or for room in the socket, where no flag is read: the timer then ends the process outright,
// status 0 as at an ordinary stop. The segment of shared memory goes with the server's
// attachment, marked for removal since it was made.
#include "platform/xscreensaver/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace zelvane {
namespace {

// Later than an ordinary stop takes, sooner than the 200 ms a stop is allowed.
constexpr long kForcedEndNanoseconds = 150'000'000;

volatile sig_atomic_t stop_requested = 0;
timer_t forced_end{};
bool forced_end_made = false;
// Read end, write end; the byte is never read, so the read end stays readable.
int stop_pipe[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
    const int saved_errno = errno;
    if (stop_requested == 0) {
        if (forced_end_made) {
            itimerspec once{};
            once.it_value.tv_nsec = kForcedEndNanoseconds;
            timer_settime(forced_end, 0, &once, nullptr);
        }
        const char byte = 0;
        if (stop_pipe[1] >= 0 && write(stop_pipe[1], &byte, 1) < 0) {
            // Full or gone: the flag says the same.
        }
    }
    stop_requested = 1;
    errno = saved_errno;
}

extern "C" void OnForcedEnd(int) {
    _exit(0);
}

}  // namespace

void CatchStopSignals() {
    // A process forked after an earlier call starts afresh: its parent's pipe is not its own to
    // write, and a timer is not inherited.
    stop_requested = 0;
    for (int& end : stop_pipe) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
    if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        stop_pipe[0] = stop_pipe[1] = -1;
    }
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

int StopSignalDescriptor() {
    return stop_pipe[0];
}

}  // namespace zelvane
