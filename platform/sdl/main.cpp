// The program's entry on Linux: start SDL's video, host the start-up window until it has gone,
// and turn any error that nobody caught into a report and a non-zero exit status.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "platform/exception_text.h"
#include "platform/platform_error.h"
#include "platform/runtime.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/fault_report.h"
#include "platform/sdl/window_host.h"

namespace zelvane {
namespace {

// A desktop to show the window on: X11 or Wayland. Without either, SDL would fall back to its
// off-screen driver and the program would animate for no one.
bool HasDesktop() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool ShowsNothing(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

// Set before SDL starts. SDL suspends the screensaver by default, and keeps it suspended from
// its event pump; the fire is a window like any other, as on Windows, and the pump only asks
// SDL to read the display when it has sent something. SDL would also turn SIGINT and SIGTERM
// into a quit event, noticed on its next read; the program keeps nothing to save, so the
// system's default ends it at once.
void ChooseSdlBehaviour() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// Owns SDL's video subsystem for the lifetime of the program's window.
class VideoSession {
public:
    VideoSession() {
        if (!HasDesktop()) {
            throw PlatformError(
                "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        }
        ChooseSdlBehaviour();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw PlatformError(std::string("cannot open a display: ") + SDL_GetError());
        }
        if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw PlatformError("cannot open a display: no X11 or Wayland display answered");
        }
    }
    ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
};

// The window is created, loaded and shown; then events flow until it is gone. Activate, and
// with it the whole animation, runs inside one of those deliveries.
void RunStartupWindow() {
    std::unique_ptr<Window> window = CreateStartupWindow();
    WindowHost host(*window);
    SDL_Event event;
    while (host.IsOpen() && SDL_WaitEvent(&event) != 0) {
        WindowHost::Deliver(event);
    }
}

}  // namespace
}  // namespace zelvane

// The video session outlives the window, so that a fault is reported on the display that
// showed it; a display that never answered, or has gone, gets the standard error line alone.
int main() {
    std::optional<zelvane::VideoSession> video;
    try {
        video.emplace();
        zelvane::RunStartupWindow();
        return 0;
    } catch (const zelvane::DisplayLost& lost) {
        zelvane::ReportFault(lost.what(), false);
    } catch (...) {
        zelvane::ReportFault(zelvane::CurrentExceptionText(), video.has_value());
    }
    return 1;
}
