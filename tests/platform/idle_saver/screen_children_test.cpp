// The watch over the screens' processes, with real children: how each kind of end decides the
// saver's status, that a screen's own end leaves the others running, and that a stop signal or
// the parent's death leaves no child behind.
#include "platform/idle_saver/screen_children.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A screen whose fire runs until it is stopped.
int RunsUntilStopped() {
    while (!StopRequested()) {
        pollfd stop{StopSignalDescriptor(), POLLIN, 0};
        poll(&stop, 1, -1);
    }
    return kScreenTouched;
}

// Waits for the children's note and checks, until a decision or `timeout`.
std::optional<int> DecisionWithin(ScreenChildren& children, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (const std::optional<int> decided = children.Check()) {
            return decided;
        }
        pollfd ended{children.Descriptor(), POLLIN, 0};
        poll(&ended, 1, 20);
    }
    return children.Check();
}

// (A child's end interrupts the poll with SIGCHLD, as it makes the note readable.)
bool Readable(int descriptor, int timeout) {
    pollfd watched{descriptor, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, timeout);
    } while (ready < 0 && errno == EINTR);
    return ready == 1;
}

TEST(ScreenChildren, EachKindOfEndDecidesTheSaversStatus) {
    struct Case {
        const char* what;
        int (*run)();
        int status;
    };
    const Case cases[] = {
        {"a touch", [] { return kScreenTouched; }, 0},
        {"a failure", [] { return kScreenFailed; }, 1},
        {"a status of its own", [] { return 7; }, 1},
        {"the display lost", [] { return kDisplayLost; }, kDisplayLost},
        {"a crash",
         [] {
             raise(SIGKILL);
             return 0;
         },
         1},
        {"an exception", []() -> int { throw std::runtime_error("no frame"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        ScreenChildren children;
        children.Start(1, &RunsUntilStopped);
        children.Start(2, c.run);
        const std::optional<int> decided = DecisionWithin(children, milliseconds(5000));
        const auto ending = Clock::now();
        EXPECT_EQ(children.End(decided.value_or(-1)), c.status);
        const std::string said = testing::internal::GetCapturedStderr();
        // The screen still running is ended too, and soon.
        EXPECT_LT(Clock::now() - ending, milliseconds(200));
        EXPECT_TRUE(children.Running().empty());
        if (std::string(c.what) == "a crash") {
            EXPECT_NE(said.find("Zelvane: the fire on a screen was ended by signal 9"),
                      std::string::npos)
                << said;
        } else if (std::string(c.what) == "an exception") {
            EXPECT_EQ(said, "Zelvane: no frame\n");
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

TEST(ScreenChildren, AScreenThatGoesEndsAloneAndTheOthersGoOn) {
    ScreenChildren children;
    children.Start(1, &RunsUntilStopped);
    children.Start(2, [] { return kScreenGone; });
    children.Start(3, &RunsUntilStopped);
    children.Start(4, &RunsUntilStopped);
    EXPECT_TRUE(Readable(children.Descriptor(), 5000));
    EXPECT_EQ(DecisionWithin(children, milliseconds(300)), std::nullopt);
    // A screen removed: its child is stopped, and its end (0, as at a stop) decides nothing.
    children.Stop(3);
    EXPECT_EQ(DecisionWithin(children, milliseconds(300)), std::nullopt);
    std::vector<ScreenChildren::Key> running = children.Running();
    std::sort(running.begin(), running.end());
    EXPECT_EQ(running, (std::vector<ScreenChildren::Key>{1, 4}));
    // Nothing has ended since: the note is not readable.
    EXPECT_FALSE(Readable(children.Descriptor(), 50));
}

// A saver stopped by SIGTERM: the watch decides 0 and ends the children, which see the stop of
// their own (each writes a byte when it does) well within 200 ms.
// (The stop signals' own forced end leaves with 0, 150 ms after the signal: success is another
// status.)
TEST(ScreenChildren, AStopSignalEndsEveryChildWithinTheLimit) {
    constexpr int kSeen = 42;
    EXPECT_EXIT(
        {
            int seen[2];
            if (pipe(seen) != 0) {
                std::_Exit(10);
            }
            CatchStopSignals();
            ScreenChildren children;
            for (ScreenChildren::Key key = 1; key <= 3; ++key) {
                children.Start(key, [&seen] {
                    RunsUntilStopped();
                    const char byte = 1;
                    return write(seen[1], &byte, 1) == 1 ? kScreenTouched : kScreenFailed;
                });
            }
            close(seen[1]);
            usleep(100'000);
            const auto stop = Clock::now();
            raise(SIGTERM);
            const std::optional<int> decided = DecisionWithin(children, milliseconds(1000));
            children.End(decided.value_or(20));
            char bytes[8];
            const ssize_t count = read(seen[0], bytes, sizeof bytes);
            const bool soon = Clock::now() - stop < milliseconds(200);
            std::_Exit(decided != 0 ? 11 : count != 3 ? 12 : !soon ? 13 : kSeen);
        },
        testing::ExitedWithCode(kSeen), "");
}

// Whether `pid` still runs: a process not yet reaped by whoever adopted it counts as gone.
bool Runs(pid_t pid) {
    std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (stat == nullptr) {
        return false;
    }
    char state = 'Z';
    const int read = std::fscanf(stat, "%*d (%*[^)]) %c", &state);
    std::fclose(stat);
    return read == 1 && state != 'Z' && state != 'X';
}

// A parent that dies without a word (SIGKILL) leaves no fire running: its children end too.
TEST(ScreenChildren, ChildrenEndWithTheirParent) {
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        close(pids[0]);
        ScreenChildren children;
        for (ScreenChildren::Key key = 1; key <= 2; ++key) {
            children.Start(key, [&pids] {
                const pid_t self = getpid();
                if (write(pids[1], &self, sizeof self) != sizeof self) {
                    return kScreenFailed;
                }
                return RunsUntilStopped();
            });
        }
        pause();
        std::_Exit(0);
    }
    close(pids[1]);
    std::vector<pid_t> grandchildren(2);
    for (pid_t& pid : grandchildren) {
        ASSERT_EQ(read(pids[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
    }
    close(pids[0]);
    kill(parent, SIGKILL);
    waitpid(parent, nullptr, 0);
    const auto deadline = Clock::now() + milliseconds(500);
    for (const pid_t pid : grandchildren) {
        while (Runs(pid) && Clock::now() < deadline) {
            usleep(5'000);
        }
        EXPECT_FALSE(Runs(pid)) << "child " << pid << " outlived its parent";
    }
}

}  // namespace
}  // namespace zelvane
