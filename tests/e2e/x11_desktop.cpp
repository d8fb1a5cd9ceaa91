// The desktop of an X server, watched as a window manager would watch it (XWatch): the same
// for the native program and for the Windows one under Wine.
#include <memory>

#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

Milliseconds Since(Clock::time_point time) {
    return std::chrono::duration_cast<Milliseconds>(time.time_since_epoch());
}

class XDesktop : public Desktop {
public:
    std::unique_ptr<Program> Start(const std::string& command) override {
        return std::make_unique<Program>(command);
    }

    std::optional<WindowId> WaitForRunningWindow(Program&, Clock::duration timeout) override {
        std::optional<Window> window = watch_.WaitForWindow(kCaption, timeout);
        if (!window || !watch_.WaitForFrames(*window, 2, timeout)) {
            return std::nullopt;
        }
        return *window;
    }

    // The program's own window is gone by then; the one captioned window left is the box.
    std::optional<WindowId> WaitForMessageBox(Program&, Clock::duration timeout) override {
        std::optional<Window> box = watch_.WaitForWindow(kCaption, timeout);
        return box ? std::optional<WindowId>(*box) : std::nullopt;
    }

    std::vector<WindowId> WindowsCaptioned(const std::string& caption) override {
        std::vector<Window> windows = watch_.WindowsCaptioned(caption);
        return {windows.begin(), windows.end()};
    }

    std::optional<std::pair<int, int>> ClientSize(WindowId window) override {
        return watch_.ClientSize(window);
    }

    // The screen, and the watch's own copy of the contents, which the early close judges.
    std::vector<Picture> Pictures(WindowId window) override {
        std::vector<Picture> pictures;
        for (std::optional<Picture> picture :
             {watch_.Capture(window), watch_.LastContents(window)}) {
            if (picture) {
                pictures.push_back(std::move(*picture));
            }
        }
        return pictures;
    }

    std::vector<Milliseconds> Frames(Program&, WindowId window) override {
        watch_.Drain();
        std::vector<Milliseconds> frames;
        for (const Clock::time_point& frame : watch_.Frames(window)) {
            frames.push_back(Since(frame));
        }
        return frames;
    }

    void RequestClose(WindowId window) override { watch_.RequestClose(window); }

    bool WaitForGone(WindowId window, Clock::duration timeout) override {
        return watch_.WaitForDestroyed(window, timeout);
    }

    std::optional<std::size_t> FramesAfterClose(Program& program, WindowId window,
                                                Clock::time_point sent) override {
        std::size_t after = 0;
        for (const Milliseconds& frame : Frames(program, window)) {
            after += frame > Since(sent) ? 1 : 0;
        }
        return after;
    }

    // A frame already on its way when the close was sent may still land; the next one, a frame
    // delay later, must not. How late the one on its way lands is no measure: Wine sends a frame
    // to the server only at the program's next message check, which is where the close is
    // handled, and on a server with no window manager it then holds both for two seconds while
    // it waits for the window to be withdrawn.
    std::size_t FramesOnTheirWayAtClose() const override { return 1; }

    std::optional<WindowId> HoldAtSight(Program& program, Sight sight,
                                        Clock::duration timeout) override {
        std::optional<Window> window = watch_.WaitForWindow(kCaption, timeout, /*mapped=*/false);
        if (!window) {
            return std::nullopt;
        }
        if (sight == Sight::kAsShown) {
            watch_.WaitForShow(
                *window, [&] { program.Pause(); }, timeout);
        } else {
            program.Pause();
        }
        return *window;
    }

    // Whatever the program sent before it stopped reaches the server now; if a frame is among
    // it, this run cannot tell anything. The window's contents tell, not its damage: a window
    // manager's framing and mapping paint the background more than once. A program stopped in
    // its frame delay has presented a frame too, which may not have reached the server: Wine
    // sends a window's drawing only when the program next asks for its messages, after the
    // delay, in the same call that brings it the close. And one stopped in its own code may be
    // drawing one, past its last look at its events; but not while its window is unshown, since
    // it draws only once it has seen it shown, and a map it asked for before the stop has
    // reached the server by now.
    // And a program meant to be held before its window is shown may have shown it, and drawn,
    // before the stop took hold: the harness learns of a new window a little late.
    bool PresentedBeforeHeld(Program& program, WindowId window, Sight sight) override {
        watch_.WaitUntil([] { return false; }, milliseconds(50));
        const bool shown = watch_.WasShown(window);
        return program.PausedInSleep() || (shown && program.PausedOutsideCall()) ||
               FirePixels(window) > 0 || (sight == Sight::kBeforeShown && shown);
    }

    std::optional<Picture> HeldPicture(WindowId window) override {
        return watch_.LastContents(window);
    }

    // The server paints the background as it likes before the program first draws.
    bool ShowsBlackWhenHeld(Sight) const override { return false; }

    // The window's last contents tell whether a frame got out; damage alone cannot, since a
    // runtime may paint the background itself (Wine does).
    std::string DrawnAfterEarlyClose(Program& program, WindowId window) override {
        const int fire = FirePixels(window);
        return fire == 0
                   ? std::string()
                   : std::to_string(fire) + " pixels of fire in the window's last contents; " +
                         std::to_string(Frames(program, window).size()) + " frames seen";
    }

    void Between(Clock::time_point deadline) override {
        watch_.WaitUntil([] { return false; },
                         std::min<Clock::duration>(deadline - Clock::now(), milliseconds(5)));
    }

private:
    // Fire in the window's contents, as they are or as they last were.
    int FirePixels(WindowId window) {
        std::optional<Picture> contents = watch_.LastContents(window);
        return contents ? CountPixels(*contents, IsFireColour) : 0;
    }

    XWatch watch_;
};

}  // namespace

std::unique_ptr<Desktop> OpenDesktop() {
    return std::make_unique<XDesktop>();
}

}  // namespace zelvane::e2e
