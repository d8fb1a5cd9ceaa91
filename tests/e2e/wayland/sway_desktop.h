// The desktop of a headless sway: windows from sway's tree (SwayWatch), pictures by grim, and
// what the program did from its own protocol log (WAYLAND_DEBUG), which is how this desktop
// sees frames and what came after a close.
#pragma once

#include <string>

#include "tests/e2e/desktop.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {

class SwayDesktop : public Desktop {
public:
    std::unique_ptr<Program> Start(const std::string& command) override;
    std::optional<WindowId> WaitForRunningWindow(Program& program,
                                                 Clock::duration timeout) override;
    std::optional<WindowId> WaitForMessageBox(Program& program, Clock::duration timeout) override;
    std::vector<WindowId> WindowsCaptioned(const std::string& caption) override;

    std::optional<std::pair<int, int>> ClientSize(WindowId window) override;
    std::vector<Picture> Pictures(WindowId window) override;
    std::vector<Milliseconds> Frames(Program& program, WindowId window) override;

    void RequestClose(WindowId window) override;
    bool WaitForGone(WindowId window, Clock::duration timeout) override;
    std::optional<std::size_t> FramesAfterClose(Program& program, WindowId window,
                                                Clock::time_point sent) override;
    std::size_t FramesOnTheirWayAtClose() const override { return 0; }

    std::optional<WindowId> HoldAtSight(Program& program, Sight sight,
                                        Clock::duration timeout) override;
    bool PresentedBeforeHeld(Program& program, WindowId window, Sight sight) override;
    std::optional<Picture> HeldPicture(WindowId window) override;
    bool ShowsBlackWhenHeld(Sight sight) const override { return sight == Sight::kAsShown; }
    std::string DrawnAfterEarlyClose(Program& program, WindowId window) override;

    // For the checks only this desktop can make.
    SwayWatch& Watch() { return watch_; }
    std::optional<View> ViewOf(WindowId window);

private:
    SwayWatch watch_;
};

// The command of `program` with libwayland's debug log switched on, as Start runs it.
std::string Logged(const std::string& program);
// The program's protocol log so far.
ProtocolLog LogOf(const Program& program);
// Waits until the program has attached `count` buffers in all (its black background first).
bool WaitForBuffers(const Program& program, int count, Clock::duration timeout);
// sway places a new floating window, and draws the buffers committed to it, on its own clock,
// later on a loaded machine: the window is ready to be judged once the screen shows the fire's
// bottom row at the place sway says the window is (or one of the two rows above: at a
// fractional scale sway's frame below the window takes up to two rows of the rectangle it
// gives). Gives that window.
std::optional<View> WaitForFireOnScreen(SwayWatch& watch, pid_t pid, Clock::duration timeout);

}  // namespace zelvane::e2e
