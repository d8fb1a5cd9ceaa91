// The harness's view of the X display, as a window manager would have it: it sees top-level
// windows come and go, finds them by caption, notes every frame they present (through the
// DAMAGE extension), keeps their last contents once they are gone (through Composite), takes
// their pictures and asks them to close with WM_DELETE_WINDOW.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {

class XWatch {
public:
    // Opens $DISPLAY; throws std::runtime_error without it, or without DAMAGE or Composite.
    // Windows created from now on keep their last contents.
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // Waits for a top-level window with this caption, created since the watch began: mapped, or
    // (with `mapped` false) merely created and named. Windows already gone are not returned, nor
    // are those that were there before (the window of a program that has just ended may not be
    // gone from the server yet).
    std::optional<Window> WaitForWindow(const std::string& caption, Clock::duration timeout,
                                        bool mapped = true);
    // The same, for the first window whose caption `matches`.
    std::optional<Window> WaitForWindowMatching(std::function<bool(const std::string&)> matches,
                                                Clock::duration timeout, bool mapped = true);
    // Every mapped top-level window with this caption created since the watch began, as far as
    // the events read so far tell.
    std::vector<Window> WindowsCaptioned(const std::string& caption);
    // Handles events until `timeout` has passed or `done` returns true.
    template <class Done>
    bool WaitUntil(Done done, Clock::duration timeout) {
        return e2e::WaitUntil(
            [&] {
                Drain();
                return done();
            },
            timeout, [&](Clock::time_point deadline) { Sleep(deadline); });
    }
    // Handles the events that have arrived.
    void Drain();

    // Waits for the window to be shown, and runs `on_show` the moment the harness learns of it:
    // when the window is mapped, or, on a desktop with a window manager, when the manager takes
    // it into its frame, which it does before it maps the window (and so before the window can
    // be exposed and draw).
    bool WaitForShow(Window window, std::function<void()> on_show, Clock::duration timeout);
    // Whether the window has been shown in that sense, as far as the events read so far tell.
    bool WasShown(Window window) const;

    // Times at which the window presented a frame: bursts of damage that left a new picture in
    // it. Drawing that leaves the picture as it was (a runtime painting the background again)
    // or clears the window to one colour is no frame. For a window that was there before the
    // watch began (and so keeps no contents), every burst of damage but the server's own
    // painting of the background when the window was mapped.
    std::vector<Clock::time_point> Frames(Window window) const;
    bool WaitForFrames(Window window, std::size_t count, Clock::duration timeout);
    bool Destroyed(Window window) const;
    bool WaitForDestroyed(Window window, Clock::duration timeout);

    // Client size of the window, without any frame.
    std::optional<std::pair<int, int>> ClientSize(Window window);
    // The window's picture as it is on screen now.
    std::optional<Picture> Capture(Window window);
    // The window's contents as they last were, even after it has gone.
    std::optional<Picture> LastContents(Window window);

    // What a window manager sends when the user clicks the close box.
    void RequestClose(Window window);

private:
    struct Tracked {
        bool created = false;  // seen to be created, not already there when the watch began
        bool redirected = false;
        bool mapped = false;
        bool shown = false;  // mapped, or taken into a window manager's frame, at least once
        bool destroyed = false;
        Damage damage = 0;
        Pixmap contents = 0;                     // named Composite pixmap of the last mapping
        std::optional<Picture> picture;          // the contents as last seen
        const Visual* visual = nullptr;          // how its pixels hold their colours
        std::vector<Clock::time_point> damaged;  // when each damage event arrived
    };

    // `created`: the window was seen to be created, so it is redirected to keep its contents.
    void Track(Window window, bool created);
    // `background`: the event was queued when a window had just been mapped. A damaged window
    // is noted in `damaged_`, whose contents the drain reads once it has handled its events.
    void Handle(const XEvent& event, bool background);
    void OnMapped(Window window, Tracked& tracked);
    void Shown(Window window);
    std::string Caption(Window window);
    // Whether the kept contents hold a new picture (true when none are kept), and notes it.
    bool NewPicture(Tracked& tracked);
    std::optional<std::pair<int, int>> PixmapSize(Pixmap pixmap);
    void Sleep(Clock::time_point deadline);

    Display* display_ = nullptr;
    int damage_event_ = 0;
    // After a window is mapped: the events already queued then, and the window whose damage
    // among them is the server painting its background.
    int background_events_ = 0;
    Window background_window_ = 0;
    std::map<Window, Tracked> windows_;
    std::set<Window> damaged_;  // among the events being handled
    Window on_show_window_ = 0;
    std::function<void()> on_show_;
};

}  // namespace zelvane::e2e
