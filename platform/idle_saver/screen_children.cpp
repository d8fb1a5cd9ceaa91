// A SIGCHLD handler writes a byte into a pipe (all a handler may safely do) and the parent's
// loop polls its read end beside the display and the stop signals; reaping is waitpid without
// waiting, child by child. A child ends through _exit, so that nothing of the parent's (its
// static objects, its stdio buffers, its display's atexit work) runs twice.
#include "platform/idle_saver/screen_children.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/shared/exception_text.h"
#include "platform/shared/platform_error.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

// Longer than a child's own forced end after a stop (150 ms, stop_signals.h), within the 200 ms
// a stop may take.
constexpr int kGraceMilliseconds = 180;

int ended_pipe[2] = {-1, -1};

extern "C" void OnChildEnded(int) {
    const int saved_errno = errno;
    const char byte = 0;
    if (write(ended_pipe[1], &byte, 1) < 0) {
        // Full: it is readable already.
    }
    errno = saved_errno;
}

void Drain() {
    char bytes[64];
    while (read(ended_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

[[noreturn]] void RunChild(const std::function<int()>& run, pid_t parent) {
    signal(SIGCHLD, SIG_DFL);
    close(ended_pipe[0]);
    close(ended_pipe[1]);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    CatchStopSignals();
    // A parent gone before the line above would never send the signal.
    if (getppid() != parent) {
        _exit(kScreenTouched);
    }
    int status = kScreenFailed;
    try {
        status = run();
    } catch (...) {
        std::fprintf(stderr, "Zelvane: %s\n", CurrentExceptionText().c_str());
    }
    std::fflush(stderr);
    _exit(status);
}

}  // namespace

ScreenChildren::ScreenChildren() {
    if (pipe2(ended_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw PlatformError("cannot watch the screens' processes: " + std::string(strerror(errno)));
    }
    struct sigaction action {};
    action.sa_handler = &OnChildEnded;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
}

ScreenChildren::~ScreenChildren() {
    End(0);
    signal(SIGCHLD, SIG_DFL);
    close(ended_pipe[0]);
    close(ended_pipe[1]);
    ended_pipe[0] = ended_pipe[1] = -1;
}

void ScreenChildren::Start(Key key, const std::function<int()>& run) {
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        throw PlatformError("cannot start the fire for a screen: " + std::string(strerror(errno)));
    }
    if (pid == 0) {
        RunChild(run, parent);
    }
    children_.push_back(Child{key, pid, false});
}

void ScreenChildren::Stop(Key key) {
    for (Child& child : children_) {
        if (child.key == key && !child.stopped) {
            child.stopped = true;
            kill(child.pid, SIGTERM);
        }
    }
}

int ScreenChildren::Descriptor() const {
    return ended_pipe[0];
}

std::optional<int> ScreenChildren::Check() {
    const std::optional<int> decided = Reap();
    if (decided) {
        return decided;
    }
    if (StopRequested()) {
        return kScreenTouched;
    }
    return std::nullopt;
}

std::optional<int> ScreenChildren::Reap() {
    Drain();
    std::optional<int> decided;
    for (auto child = children_.begin(); child != children_.end();) {
        int wait_status = 0;
        if (waitpid(child->pid, &wait_status, WNOHANG) != child->pid) {
            ++child;
            continue;
        }
        const std::optional<int> decision = Ended(*child, wait_status);
        if (!decided) {
            decided = decision;
        }
        child = children_.erase(child);
    }
    return decided;
}

std::optional<int> ScreenChildren::Ended(const Child& child, int wait_status) {
    if (child.stopped) {
        return std::nullopt;
    }
    if (WIFSIGNALED(wait_status)) {
        std::fprintf(stderr, "Zelvane: the fire on a screen was ended by signal %d (%s)\n",
                     WTERMSIG(wait_status), strsignal(WTERMSIG(wait_status)));
        return kScreenFailed;
    }
    switch (const int status = WEXITSTATUS(wait_status)) {
        case kScreenTouched:
        case kDisplayLost:
            return status;
        case kScreenGone:
            return std::nullopt;
        default:
            return kScreenFailed;
    }
}

void ScreenChildren::AwaitEnd(int milliseconds) const {
    pollfd ended{ended_pipe[0], POLLIN, 0};
    poll(&ended, 1, milliseconds);
}

int ScreenChildren::End(int status) {
    for (Child& child : children_) {
        child.stopped = true;
        kill(child.pid, SIGTERM);
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMilliseconds);
    for (Reap(); !children_.empty() && std::chrono::steady_clock::now() < deadline; Reap()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        AwaitEnd(static_cast<int>(std::max<long>(left.count(), 0)));
    }
    for (const Child& child : children_) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
    }
    children_.clear();
    return status;
}

std::vector<ScreenChildren::Key> ScreenChildren::Running() const {
    std::vector<Key> keys;
    for (const Child& child : children_) {
        keys.push_back(child.key);
    }
    return keys;
}

}  // namespace zelvane
