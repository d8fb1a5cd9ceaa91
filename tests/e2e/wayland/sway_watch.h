// The harness's view of a headless sway, as a user of that desktop has it: the windows in
// sway's tree (found by title, with the rectangle of their contents in the compositor's
// units), the moment a new one is mapped, a close as sway's own `kill` sends it
// (xdg_toplevel.close), the output's scale, and pictures of a window taken with grim.
// Talks to sway over its IPC socket ($SWAYSOCK).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {

// A mapped window in sway's tree.
struct View {
    long id = 0;  // sway's container id
    std::string title;
    pid_t pid = 0;
    bool floating = false;
    // The window's contents on the output, in the compositor's units.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SwayWatch {
public:
    // Connects to $SWAYSOCK twice: once for commands, once for window events. Throws
    // std::runtime_error without it.
    SwayWatch();
    // The same on the sway whose IPC socket is `socket`.
    explicit SwayWatch(const std::string& socket);
    ~SwayWatch();
    SwayWatch(const SwayWatch&) = delete;
    SwayWatch& operator=(const SwayWatch&) = delete;

    // Mapped windows with this title (of the process `pid`, when it is not 0).
    std::vector<View> Views(const std::string& title, pid_t pid = 0);
    std::optional<View> WaitForView(const std::string& title, pid_t pid, Clock::duration timeout);
    // Waits for sway to report a new window of `pid` and runs `on_new` the moment it does.
    bool WaitForNewWindow(pid_t pid, const std::function<void()>& on_new, Clock::duration timeout);
    bool WaitForGone(long id, Clock::duration timeout);

    // What `swaymsg '[con_id=N] kill'` does: the compositor asks the window to close.
    void RequestClose(const View& view);
    // What `swaymsg '[con_id=N] move position center'` does: sway keeps a floating window's
    // place in units when the output's scale changes, which can leave it partly off the output.
    void MoveToCentre(const View& view);
    // Scale of every output, whole or fractional.
    void SetScale(double scale);
    // Resolution in pixels and scale of every output: a large scale leaves the suite's output
    // too few units for the window. Throws std::runtime_error when sway refuses either.
    void SetOutput(int width, int height, double scale);
    // Any command, as swaymsg sends it; throws std::runtime_error when sway refuses it.
    void Run(const std::string& command);
    // The window's contents as they are on the output now, at the output's scale.
    std::optional<Picture> Capture(const View& view);

private:
    int commands_ = -1;
    int events_ = -1;
};

}  // namespace zelvane::e2e
