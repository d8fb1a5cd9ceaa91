// What an end-to-end test needs of a desktop, whatever shows the windows there: the program's
// window and its appearance (client size, pictures), the frames it presents and when, a close
// request as the desktop's own close box sends it, and what the program did once asked to
// close. The suites (running_window_test.cpp, early_close_test.cpp, fault_report_test.cpp,
// no_display_test.cpp) are written once against this; each desktop supplies only how to watch
// its windows: x11_desktop.cpp (an X server, bare, with openbox, at 144 dpi, and Wine on each),
// wayland/sway_desktop.cpp (a headless sway). The build links one of them into each suite.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {

// A window, as the desktop names it (an X window id, a sway container id).
using WindowId = unsigned long;
// A moment on the desktop's own clock: only the time between two of them means anything.
using Milliseconds = std::chrono::duration<double, std::milli>;

// When a test holds the program still to put a close in its way, before its first frame: as
// soon as the window exists, before the desktop shows it; or as the desktop shows it.
enum class Sight { kBeforeShown, kAsShown };

class Desktop {
public:
    virtual ~Desktop() = default;

    // Starts the program as this desktop watches it (with whatever log the desktop reads).
    virtual std::unique_ptr<Program> Start(const std::string& command) = 0;
    // The program's window, once it is shown with its first frames there to be judged.
    virtual std::optional<WindowId> WaitForRunningWindow(Program& program,
                                                         Clock::duration timeout) = 0;
    // The box in which the runtime reports a fault, once the program's own window is gone.
    virtual std::optional<WindowId> WaitForMessageBox(Program& program,
                                                      Clock::duration timeout) = 0;
    // Every window shown with this caption now.
    virtual std::vector<WindowId> WindowsCaptioned(const std::string& caption) = 0;

    // The window's client area, without any frame, in the desktop's units.
    virtual std::optional<std::pair<int, int>> ClientSize(WindowId window) = 0;
    // Every picture the desktop can take of the window now (on its screen, and any copy of the
    // contents it keeps), each of them to be judged.
    virtual std::vector<Picture> Pictures(WindowId window) = 0;
    // When the program presented each frame that left a new picture, first to last.
    virtual std::vector<Milliseconds> Frames(Program& program, WindowId window) = 0;

    // What the desktop's close box sends.
    virtual void RequestClose(WindowId window) = 0;
    virtual bool WaitForGone(WindowId window, Clock::duration timeout) = 0;
    // Frames the program presented once it had the close `sent`: nothing when the desktop cannot
    // tell that it ever took the close in.
    virtual std::optional<std::size_t> FramesAfterClose(Program& program, WindowId window,
                                                        Clock::time_point sent) = 0;
    // Of those, how many may be frames drawn before the close was taken in that reached the
    // desktop only after it was sent: where the desktop cannot see when that was, the one frame
    // on its way.
    virtual std::size_t FramesOnTheirWayAtClose() const = 0;

    // The early close: holds the program (Program::Pause) at `sight` of its window.
    virtual std::optional<WindowId> HoldAtSight(Program& program, Sight sight,
                                                Clock::duration timeout) = 0;
    // Whether the held program had presented its first frame already, so that the run can tell
    // nothing about a close before it.
    virtual bool PresentedBeforeHeld(Program& program, WindowId window, Sight sight) = 0;
    // The window's picture while the program is held, where the desktop has one.
    virtual std::optional<Picture> HeldPicture(WindowId window) = 0;
    // Whether the desktop shows the window, all of it black, while the program is held there.
    virtual bool ShowsBlackWhenHeld(Sight sight) const = 0;
    // What the program presented, after the close of a held window took effect: one line, or
    // nothing when it presented nothing.
    virtual std::string DrawnAfterEarlyClose(Program& program, WindowId window) = 0;

    // Lets the desktop speak (its events read) until `deadline`, or a few milliseconds.
    virtual void Between(Clock::time_point deadline) { Nap(deadline); }
    template <class Done>
    bool WaitUntil(Done&& done, Clock::duration timeout) {
        return e2e::WaitUntil(done, timeout,
                              [&](Clock::time_point deadline) { Between(deadline); });
    }
};

// The desktop this suite was built for, as the environment names it ($DISPLAY, $SWAYSOCK).
std::unique_ptr<Desktop> OpenDesktop();

}  // namespace zelvane::e2e
