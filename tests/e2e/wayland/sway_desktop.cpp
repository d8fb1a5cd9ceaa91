// The sway desktop's answers to what the suite asks.
#include "tests/e2e/wayland/sway_desktop.h"

#include <thread>

#include "tests/e2e/e2e_config.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

// The log's stamps are a 32-bit count of microseconds, in milliseconds: they wrap every 71
// minutes, so each is taken as the first after the one before.
std::vector<Milliseconds> Unwrapped(const std::vector<double>& stamps) {
    constexpr double kWrap = 4294967296.0 / 1000.0;
    std::vector<Milliseconds> times;
    double offset = 0;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (i > 0 && stamps[i] < stamps[i - 1]) {
            offset += kWrap;
        }
        times.emplace_back(stamps[i] + offset);
    }
    return times;
}

}  // namespace

std::string Logged(const std::string& program) {
    return "env WAYLAND_DEBUG=1 " + program;
}

ProtocolLog LogOf(const Program& program) {
    return ProtocolLog(program.StandardError());
}

bool WaitForBuffers(const Program& program, int count, Clock::duration timeout) {
    return WaitUntil([&] { return LogOf(program).BuffersAttached() >= count; }, timeout);
}

std::unique_ptr<Program> SwayDesktop::Start(const std::string& command) {
    return std::make_unique<Program>(Logged(command));
}

std::optional<View> SwayDesktop::ViewOf(WindowId window) {
    for (const View& view : watch_.Views(kCaption)) {
        if (static_cast<WindowId>(view.id) == window) {
            return view;
        }
    }
    return std::nullopt;
}

namespace {

bool MostlyYellow(const Picture& picture, int row) {
    int yellow = 0;
    for (int x = 0; x < picture.width; ++x) {
        yellow += IsBrightYellow(picture.At(x, row)) ? 1 : 0;
    }
    return yellow > picture.width / 2;
}

}  // namespace

std::optional<View> WaitForFireOnScreen(SwayWatch& watch, pid_t pid, Clock::duration timeout) {
    std::optional<View> view;
    const bool shown = WaitUntil(
        [&] {
            view = watch.WaitForView(kCaption, pid, timeout);
            std::optional<Picture> picture = view ? watch.Capture(*view) : std::nullopt;
            for (int row = picture ? picture->height - 1 : -1;
                 picture && row >= 0 && row >= picture->height - 3; --row) {
                if (MostlyYellow(*picture, row)) {
                    return true;
                }
            }
            std::this_thread::sleep_for(milliseconds(20));  // grim is no light thing to run
            return false;
        },
        timeout);
    return shown ? view : std::nullopt;
}

// Its black background, then two frames, and the fire on screen.
std::optional<WindowId> SwayDesktop::WaitForRunningWindow(Program& program,
                                                          Clock::duration timeout) {
    if (!watch_.WaitForView(kCaption, program.Pid(), timeout) ||
        !WaitForBuffers(program, 3, timeout)) {
        return std::nullopt;
    }
    std::optional<View> view = WaitForFireOnScreen(watch_, program.Pid(), timeout);
    if (!view) {
        return std::nullopt;
    }
    return static_cast<WindowId>(view->id);
}

// SDL puts the box up through zenity here: a window with the caption, of another process.
std::optional<WindowId> SwayDesktop::WaitForMessageBox(Program& program, Clock::duration timeout) {
    std::optional<WindowId> box;
    WaitUntil(
        [&] {
            for (const View& view : watch_.Views(kCaption)) {
                if (view.pid != program.Pid()) {
                    box = static_cast<WindowId>(view.id);
                }
            }
            return box.has_value();
        },
        timeout);
    return box;
}

std::vector<WindowId> SwayDesktop::WindowsCaptioned(const std::string& caption) {
    std::vector<WindowId> windows;
    for (const View& view : watch_.Views(caption)) {
        windows.push_back(static_cast<WindowId>(view.id));
    }
    return windows;
}

std::optional<std::pair<int, int>> SwayDesktop::ClientSize(WindowId window) {
    std::optional<View> view = ViewOf(window);
    if (!view) {
        return std::nullopt;
    }
    return std::make_pair(view->width, view->height);
}

std::vector<Picture> SwayDesktop::Pictures(WindowId window) {
    std::optional<View> view = ViewOf(window);
    std::optional<Picture> picture = view ? watch_.Capture(*view) : std::nullopt;
    if (!picture) {
        return {};
    }
    return {std::move(*picture)};
}

// Every buffer attached but the first, which is the black background.
std::vector<Milliseconds> SwayDesktop::Frames(Program& program, WindowId) {
    std::vector<Milliseconds> times = Unwrapped(LogOf(program).AttachTimes());
    if (!times.empty()) {
        times.erase(times.begin());
    }
    return times;
}

void SwayDesktop::RequestClose(WindowId window) {
    View view;
    view.id = static_cast<long>(window);
    watch_.RequestClose(view);
}

bool SwayDesktop::WaitForGone(WindowId window, Clock::duration timeout) {
    return watch_.WaitForGone(static_cast<long>(window), timeout);
}

// The log is the program's own record of what it did, in order: once it has taken in the
// close, not one more buffer may be attached.
std::optional<std::size_t> SwayDesktop::FramesAfterClose(Program& program, WindowId,
                                                         Clock::time_point) {
    const ProtocolLog log = LogOf(program);
    if (!log.CloseReceived()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(log.BuffersAttachedAfterClose());
}

// A compositor can close a window only once it is mapped, that is once it has committed its
// black background; the program is activated by that picture's frame callback. The program is
// held the moment sway reports the window. Before it is shown, the close comes at once (sway
// has not even drawn the window: it waits for the held program to answer the window's first
// configure, up to its transaction timeout of 200 ms); as it is shown, once sway shows the
// background and has sent the frame callback. Where sway places the window is known once the
// window's first transaction is over.
std::optional<WindowId> SwayDesktop::HoldAtSight(Program& program, Sight sight,
                                                 Clock::duration timeout) {
    if (!watch_.WaitForNewWindow(
            program.Pid(), [&] { program.Pause(); }, timeout)) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(sight == Sight::kAsShown ? milliseconds(400) : milliseconds(0));
    std::optional<View> view = watch_.WaitForView(kCaption, program.Pid(), timeout);
    if (!view) {
        return std::nullopt;
    }
    return static_cast<WindowId>(view->id);
}

bool SwayDesktop::PresentedBeforeHeld(Program& program, WindowId, Sight) {
    return LogOf(program).BuffersAttached() > 1;
}

std::optional<Picture> SwayDesktop::HeldPicture(WindowId window) {
    std::optional<View> view = ViewOf(window);
    return view ? watch_.Capture(*view) : std::nullopt;
}

std::string SwayDesktop::DrawnAfterEarlyClose(Program& program, WindowId) {
    const ProtocolLog log = LogOf(program);
    if (!log.CloseReceived()) {
        return "no close received";
    }
    const int after = log.BuffersAttachedAfterClose();
    return after == 0 ? std::string() : std::to_string(after) + " buffers attached after the close";
}

std::unique_ptr<Desktop> OpenDesktop() {
    return std::make_unique<SwayDesktop>();
}

}  // namespace zelvane::e2e
