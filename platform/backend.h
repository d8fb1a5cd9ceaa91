// What a runtime backend provides: the checklist of a new platform. A backend is one folder,
// platform/<name>/, chosen by ZELVANE_PLATFORM (cmake/platform.cmake picks the default for the
// system; -DZELVANE_PLATFORM=<name> picks any other). On the project's graphics layer a window
// backend is five things: a surface, a pump, a clock, a suspend and an entry. The window's life
// is not among them: platform/shared/window_life.h binds the surface, loads, shows, activates
// once (and throws std::bad_alloc when the graphics layer refused a frame's memory, since the
// renderer gives up quietly and the window would stay empty), and closes (Unload, then the
// surface goes) for every backend;
// the backend's window host only turns its system's events into that life's ActivateOnce and
// Close. A missing item is a build error: configuring stops on a missing target or test folder,
// linking on a missing function, compiling the host contract suite on a host that does not fit.
//
// Item 1, the build (platform/<name>/CMakeLists.txt), three targets:
//   zelvane_platform_gdi      the calls of platform/gdi.h and platform/kernel.h: the system's own,
//                             or the project's graphics layer (ZELVANE_GDI memory_gdi: then
//                             platform/CMakeLists.txt builds it and the backend defines nothing)
//   zelvane_platform_runtime  a library of items 2 to 6; platform/CMakeLists.txt adds the shared
//                             helpers (platform/shared/) to it, so the backend lists none of them
//   zelvane_platform_entry    an OBJECT library holding the program's entry (item 5)
// Items 2 to 6 live in the files their comments name, in namespace zelvane.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "platform/runtime.h"

namespace zelvane {

// Item 2, the clock (clock.cpp): the current time in the finest units the system offers; it need
// not be steady or unique. ClockSeed turns it into seeds.
std::uint64_t ReadSystemClock();

// Item 3, the events (pump.cpp): delivers the window events pending at the call to the open
// window host, each once, and returns without waiting. Handlers run inside it. The shared
// DeliverPendingEvents calls it, then the pump hook: a backend never runs the hook itself.
// Asking the system is expensive beside a row of the fire: shared/read_throttle.h says how often
// to ask.
void DeliverNativeEvents();

// Item 4, the frame delay (sleep.cpp), on a backend over the project's graphics layer only (on
// Windows the renderer's Sleep is the system's): suspends the program for at least
// `milliseconds`, the way the platform lets it wait (a thread blocks; a page yields to the
// browser). The shared Sleep calls it unless a test's sleep hook takes the delay.
void SuspendFor(std::uint32_t milliseconds);

// Item 5, the program's entry (main.cpp, in zelvane_platform_entry): opens what the platform
// needs, hosts CreateStartupWindow()'s window and delivers events until the window has gone,
// and turns any exception that reaches it into one line for the user (CurrentExceptionText,
// shared/exception_text.h) and a non-zero status. A platform that cannot start throws
// PlatformError (shared/platform_error.h).

// Item 6, the surface and its window host (native_window.h or the like, window_host.h/.cpp).
// The surface is the native window, made hidden: Hdc, Width, Height (its pixels) and Dpi (the
// resolution its twips became those pixels at), and Show. Over the graphics layer its device
// context is a Framebuffer (platform/shared/framebuffer.h) over a Presenter of its own, the
// framebuffer trio: Create (the pixels, their size and pitch), Update (the frame to the screen)
// and the destructor; one presenter per display protocol. The window host holds a
// WindowLife<Host, Surface> and delivers the system's events to it: ActivateOnce once the window
// is first visible (however often it is shown again), Close for a close, even while Activate is
// still on the stack; no event reaches the host after that (shared/open_host.h). A handler's
// exception leaves the pump that delivered it. A backend on the system's own graphics (Win32)
// keeps the same rules with a window procedure of its own (platform/win32/host_window.h, and
// shared/once_activation.h for the one activation).
template <class Host>
concept WindowHostContract =
    std::is_constructible_v<Host, Window&> && !std::is_copy_constructible_v<Host> &&
    requires(const Host& host) {
    { host.IsOpen() } -> std::same_as<bool>;  // the window is still there
};

// How a host fills in what its Window reads; the Window's only friend, so a host of any name can.
class WindowBinding {
public:
    // The device context that draws into the client area, valid until Unbind.
    static void BindDeviceContext(Window& window, HDC hdc) { window.hdc_ = hdc; }
    // The client area's size in pixels, once the native window has it, and the display's
    // resolution in dots per inch at which the window's twips became those pixels.
    static void BindClientSize(Window& window, int width, int height, int dpi) {
        window.client_width_ = static_cast<float>(width);
        window.client_height_ = static_cast<float>(height);
        window.dpi_ = dpi;
    }
    // The native window, and its device context with it, has gone.
    static void Unbind(Window& window) { window.hdc_ = nullptr; }
};

// Item 7, the tests (tests/platform/<name>/, required): the host held to the host contract suite
// (tests/platform/host_contract.h) through a driver that says how to act on its windows.

}  // namespace zelvane

// ---------------------------------------------------------------------------------------------
// Saver hosts. A screen saver is a host kind of its own: it hosts FormSaver (app/saver/), the
// fire in square cells, on a target that is not its own to manage. Every saver host provides:
//
//   S1 its target: a window it is given (a preview inside the settings' little monitor,
//      XScreenSaver's window, a page's viewport), or the whole screen. The fire covers the
//      target in whole cells standing on the bottom edge: the part cell of the height black at
//      the top, the part column black at the right (FormSaver's PlaceCells).
//   S2 a new run at each new size: a target that changes size ends the run (Unload), and a new
//      window, of the new size, is bound and activated with a new fire.
//   S3 its ending inputs: what ends the saver ends it with status 0 within 200 ms (a frame
//      delay and a frame), through Unload, which halts the fire before it draws again; what
//      must not end it does not.
//   S4 nothing drawn after the end: once Unload has run, the target's picture is not changed by
//      the saver.
//   S5 the exit status: 0 at a normal end; where its home can lose its display, 1 and one line
//      that says so (and every other failure one line and a non-zero status, as item 5 says).
//
// Where each saver host meets them:
//   Windows, Zelvane.scr (platform/win32/saver_host.*, saver_main.cpp)
//     S1 `/s` the whole virtual screen, one topmost window; `/p HWND` a child over the parent's
//        client area, the cells scaled as the screen's height is (PreviewCellSize).
//     S2 none: the full screen is the screen's size, and a preview keeps the size its parent's
//        client area had when it started.
//     S3 a key, a button, a move of more than 4 pixels from where the pointer rested as it
//        started, another program taking the focus (SaverHost::EndsFullScreen); a preview ends
//        with its parent's window or its parent's process (the parent watch).
//     S4 End() runs Unload at the first ending message; later ones find it ending.
//     S5 0 from the message loop; Windows has no display for it to lose (under Wine the X
//        server is Wine's).
//   XScreenSaver, the hack (platform/xscreensaver/)
//     S1 `--root` (or XScreenSaver's window in XSCREENSAVER_WINDOW, a preview scaled like
//        `/p` when it is smaller than the screen), `--window-id ID`, or a window of its own.
//     S2 XTarget reports a new size; HackHost starts a new run at it.
//     S3 SIGTERM and SIGINT (stop_signals); the target window destroyed ends it too, status 0.
//     S4 the run's Unload halts the fire; the frame is not put again.
//     S5 0; the X connection lost: "zelvane: the connection to the X server was lost", 1.
//   zelvane-saver for the idle managers of Linux desktops (platform/idle_saver/), each screen's
//   fire in a child process of its own, watched by the parent (screen_children.h)
//     S1 every screen: on X11 one override-redirect window over each monitor RandR reports (the
//        screen where none), kept above every window; `--background` the root, as the hack's
//        `--root`. On Wayland a layer surface over each output (wayland_saver.h).
//     S2 none on X11: each window keeps its monitor's size from the start.
//     S3 a key, a button, or a move of more than 4 pixels from where the pointer rested as it
//        started (app/saver/pointer_slack.h), seen by the parent, which holds the grab on X11;
//        SIGTERM and SIGINT (stop_signals), forwarded to every child.
//     S4 each child's run halts its fire through Unload at the stop the parent sends; the
//        parent takes the windows away only once every child has ended.
//     S5 0 at a touch or a stop; the display lost: "Zelvane: the connection to the X server
//        was lost", 1, said once by the parent (a child whose connection goes ends quietly,
//        kDisplayLost); a child that fails ends every screen, 1, its line said.
//   The saver page, saver.html (platform/web/, the page's kind from data-page="saver")
//     S1 the browser's window, in cells of the saver's size in CSS pixels.
//     S2 a resize closes the page-filling window; main builds a new one at the new size.
//     S3 leaving the page for good (pagehide, not kept in the back-forward cache): the close is
//        delivered at once, before the page goes. A click or a key asks for full screen and
//        does not end it.
//     S4 the window is off the page before it goes; no frame is put after.
//     S5 a page that has gone has no status to read; a page cannot lose its display.
//   zelvane-saver on Wayland (platform/idle_saver/wayland_*, a child per output)
//     S1 a layer surface over each output (the overlay layer, all four edges, exclusive zone -1,
//        the keyboard exclusive), the cells C x the output's whole scale; --background: the
//        background layer, no keyboard, an empty input region. An output added gets a child.
//     S2 a configure of a new size, or a new scale of its output, starts a new run.
//     S3 a key, a button, a scroll, a touch, a move of the person's pointer more than 4 pixels
//        from where it rests (wayland_pointer_moves.h), SIGTERM and SIGINT; not --background.
//        Its output removed (or its surface closed) ends that child alone, quietly.
//     S4 the run's Unload halts the fire; nothing is committed after.
//     S5 0; the compositor lost: the parent says "Zelvane: the connection to the Wayland
//        compositor was lost" once, 1; no layer shell: a line naming what to use instead, 1.
//
// The saver contract suite (tests/e2e/saver_contract/) holds every saver host to S1-S5 on its
// real display: one table of cases (saver_contract_test.cpp) and a driver per home
// (saver_driver.h: start on a target, resize it, touch it, read its picture and its end). A case
// a home cannot be put through is skipped with its reason. A new saver backend (a Wayland
// layer-shell saver, say) is one saver host more: its folder hosts FormSaver on its target and
// meets S1-S5; a driver of its own (<home>_driver.cpp, beside the others) says how to start,
// resize, touch and read it on its display; a test that runs the suite with it, in the label
// or the row of tests/e2e/matrix.sh where its display runs.
