// The program's entry on Linux: start SDL's video, host the start-up window until it has gone,
// and turn any error that nobody caught into a report and a non-zero exit status.
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/display_lost.h"
#include "platform/linux/fault_report.h"
#include "platform/linux/wayland_log.h"
#include "platform/linux/window_host.h"
#include "platform/linux/x_request_errors.h"
#include "platform/runtime.h"
#include "platform/shared/exception_text.h"
#include "platform/shared/platform_error.h"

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

// SDL_VIDEODRIVER chooses SDL's driver; a display that does answer is then no reason to blame.
// libwayland may have said why it could not connect (a runtime directory that is not set): the
// reason, when a Wayland display was asked for; SDL tries its default socket on X11 too.
std::string NoWindowReason(const char* driver) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const char* wayland = LastWaylandMessage();
    char reason[384] = "no X11 or Wayland display answered";
    if (chosen != nullptr && *chosen != '\0' && driver != nullptr) {
        std::snprintf(reason, sizeof(reason),
                      "SDL_VIDEODRIVER=%s chose the '%s' driver, which shows no window", chosen,
                      driver);
    } else if (std::getenv("WAYLAND_DISPLAY") != nullptr && *wayland != '\0') {
        std::snprintf(reason, sizeof(reason), "no X11 or Wayland display answered (Wayland: %s)",
                      wayland);
    }
    return reason;
}

// SDL 2.26 makes a thread's error storage the first time it sets or clears an error, and when
// that allocation fails it reports it as an error of its own, and so on until the stack runs
// out (SDL_SetError and SDL_GetErrBuf, through SDL_TLSSet). The storage is made first, from room
// the program has just found for it, so that a lack of memory is a report, not a crash. False
// when there is no such room; nothing may be thrown then, since the C++ runtime could not
// allocate the exception either.
bool MakeSdlErrorStorage() {
    constexpr std::size_t kRoom = 64 * 1024;
    void* room = std::malloc(kRoom);
    if (room == nullptr) {
        return false;
    }
    std::free(room);
    SDL_ClearError();
    return true;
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

// Xlib's and libwayland's handlers are process-wide: set before SDL connects, they cover the
// connection from its first moment, so that a display lost or refusing at any time is reported
// in the program's one line, not in the libraries' own.
void WatchDisplays() {
    EndOnLostXServer();
    KeepXRequestErrors();
    KeepWaylandMessages();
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
        WatchDisplays();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw PlatformError(std::string("cannot open a display: ") + SDL_GetError());
        }
        if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
            const char* driver = SDL_GetCurrentVideoDriver();
            const std::string reason = NoWindowReason(driver);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw PlatformError("cannot open a display: " + reason);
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

constexpr const char* kUsage = "usage: zelvane [--help | --version]";

// What the command line asks for before any display is opened: the usage or the version, or
// nothing (the window). A status when the program ends here.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view option = argv[1];
    const bool known = option == "--help" || option == "-h" || option == "--version";
    if (!known || argc > 2) {
        std::fprintf(stderr, "zelvane: unexpected argument '%s'; %s\n", argv[known ? 2 : 1],
                     kUsage);
        return 2;
    }
    if (option == "--version") {
        std::printf("zelvane %s\n", ZELVANE_VERSION_STRING);
    } else {
        std::printf("%s\nOpens a window with an animated fire; closing it ends the program.\n",
                    kUsage);
    }
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zelvane: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace zelvane

// The video session outlives the window, so that a fault is reported on the display that
// showed it; a display that never answered, or has gone, gets the standard error line alone.
int main(int argc, char** argv) {
    if (const std::optional<int> answered = zelvane::AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    if (!zelvane::MakeSdlErrorStorage()) {
        zelvane::ReportFault("Out of memory", false);
        return 1;
    }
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
