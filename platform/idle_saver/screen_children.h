// The watch over the saver's screens, the same for both display protocols. Each screen's fire
// runs in a child process of its own (forked, not executed anew: the fire's runtime is one per
// process, and a blocking run per window), with a display connection of its own; the parent
// watches. Their ends decide the saver's: a child that ends with 0 (a touch) ends every screen
// and the saver with 0, one that fails (status 1, its line said) ends them all with 1, one whose
// display went ends them all and leaves the one line to the parent; a child whose screen is
// removed ends alone and quietly, and the others go on. A stop signal to the parent (SIGTERM,
// SIGINT: stop_signals.h) ends every child, and the saver with 0.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvane {

// The statuses a screen's child ends with.
inline constexpr int kScreenTouched = 0;  // a touch, or a stop: every screen ends, the saver 0
inline constexpr int kScreenFailed = 1;   // its line said: every screen ends, the saver 1
inline constexpr int kScreenGone = 3;     // its screen was removed: it ends alone
inline constexpr int kDisplayLost = 4;    // every screen ends; the parent says so once, status 1

class ScreenChildren {
public:
    using Key = std::uint32_t;

    // Notes the children's ends from now on (SIGCHLD). One watch per process at a time. Throws
    // PlatformError when the note cannot be made.
    ScreenChildren();
    // Ends the children still running, as End does.
    ~ScreenChildren();
    ScreenChildren(const ScreenChildren&) = delete;
    ScreenChildren& operator=(const ScreenChildren&) = delete;

    // Starts a child for the screen `key` that runs `run` and ends with its status (an exception
    // that leaves `run`: its line, status 1). The child catches the stop signals afresh, and a
    // parent that dies, however, sends it SIGTERM. The child must not use the parent's display
    // connection (its socket is shared: close the descriptor, nothing more). Throws PlatformError
    // when no process can be made.
    void Start(Key key, const std::function<int()>& run);
    // Ends the child of `key`, whose screen has gone (SIGTERM): its end decides nothing.
    void Stop(Key key);

    // Readable once a child has ended, until Check has reaped it.
    int Descriptor() const;
    // Reaps the children that have ended and reads the stop flag: the saver's status once they
    // decide it (0, 1, or kDisplayLost), none while it goes on. A child ended by a signal is a
    // failure that could say nothing: Check says it.
    std::optional<int> Check();
    // Stops every child and waits until they have gone (killing any still there after 180 ms),
    // then returns `status`.
    int End(int status);

    // The screens whose children run.
    std::vector<Key> Running() const;

private:
    struct Child {
        Key key;
        pid_t pid;
        bool stopped;  // its end decides nothing
    };

    // The decision a reaped child's end makes, if any.
    std::optional<int> Ended(const Child& child, int wait_status);
    // Waits up to `milliseconds` for a child's end (-1: as long as it takes).
    void AwaitEnd(int milliseconds) const;
    // Reaps what has ended; returns the first decision among them.
    std::optional<int> Reap();

    std::vector<Child> children_;
};

}  // namespace zelvane
