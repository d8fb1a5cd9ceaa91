// The program under test as a child process: started from a command line given to the harness
// (the native executable, or Wine with the Windows one), its standard error kept in a file, its
// exit status and CPU time read from the system.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace zelvane::e2e {

using Clock = std::chrono::steady_clock;

// How a process ended, from its wait status.
struct Ending {
    bool exited = false;  // ended by exit, not by a signal
    int code = 0;         // the exit status, or the signal number
};

// Whether the system's loader refused to start the program: status 127 and a message of its own.
// Under a memory cap it may fail to map a library, to allocate the first thread's storage or
// its table of loaded objects, before any of the program's code runs.
bool LoaderRefused(const std::optional<Ending>& ending, const std::string& said);

class Program {
public:
    // Starts `command`, words separated by spaces. Without `display` the child has no DISPLAY
    // (nor WAYLAND_DISPLAY) in its environment.
    explicit Program(const std::string& command, bool display = true);
    // Kills the child if it still runs.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    Clock::time_point Started() const { return started_; }
    bool Running();

    // Waits for the child to end; nothing if it still runs after `timeout`.
    std::optional<Ending> WaitForExit(Clock::duration timeout);
    // The moment the child was seen to have ended (within a millisecond), once it has.
    Clock::time_point Ended() const { return ended_; }

    std::string StandardError() const;
    // Processor time of the running child so far, all its threads, in seconds.
    double CpuSeconds() const;
    // Whether the running child ignores `signal` (its SigIgn mask in /proc).
    bool Ignores(int signal) const;

    void Pause();   // SIGSTOP, returning once the child has stopped
    void Resume();  // SIGCONT
    // Whether the paused child stopped while waiting out a timed sleep: its frame delay, which
    // comes only once a frame has been presented.
    bool PausedInSleep() const;
    // Whether the paused child stopped in its own code, outside any system call: where it was
    // is unknown, computing a frame perhaps, past its last look at its events.
    bool PausedOutsideCall() const;

private:
    bool Reap(int options);
    std::string StoppedCall() const;

    pid_t pid_ = -1;
    std::string stderr_path_;
    Clock::time_point started_;
    Clock::time_point ended_;
    std::optional<Ending> ending_;
};

}  // namespace zelvane::e2e
