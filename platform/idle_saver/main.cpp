// zelvane-saver's entry: read the command line, then cover every screen with the fire on the
// Wayland compositor that answers, else on the X server, until the first touch or a stop signal.
// Status 0 for an ordinary end, 2 for a command line that cannot be followed, 1 when there is no
// display or the run fails; each failure is one line on standard error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/saver/idle_saver_options.h"
#include "platform/idle_saver/saver_options.h"
#include "platform/idle_saver/wayland_saver.h"
#include "platform/idle_saver/x11_saver.h"
#include "platform/shared/exception_text.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

constexpr int kBadCommandLine = 2;

// The last resort, as in the hack: the runtime ends the program this way when it cannot even
// allocate an exception to throw. Nothing here allocates.
[[noreturn]] void OnTerminate() {
    std::fputs(std::current_exception() ? "Zelvane: An unexpected error ended the program\n"
                                        : "Zelvane: Out of memory\n",
               stderr);
    _exit(1);
}

// What the user has set for each protocol, for the line that says none answered.
std::string Named(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return std::string(variable) + " is not set";
    }
    return std::string(variable) + "=" + value + " does not answer";
}

int Run(const SaverOptions& options) {
    CatchStopSignals();
    if (const std::optional<int> status = RunOnWayland(options)) {
        return *status;
    }
    if (const std::optional<int> status = RunOnX11(options)) {
        return *status;
    }
    std::fprintf(stderr,
                 "Zelvane: cannot open a display: no Wayland compositor (%s) and no X "
                 "server (%s)\n",
                 Named("WAYLAND_DISPLAY").c_str(), Named("DISPLAY").c_str());
    return 1;
}

}  // namespace
}  // namespace zelvane

int main(int argc, char** argv) {
    using namespace zelvane;
    std::set_terminate(&OnTerminate);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const IdleSaverCommandLine line = ReadIdleSaverOptions(arguments);
    if (line.help) {
        std::fputs(kIdleSaverHelp, stdout);
        if (std::fflush(stdout) != 0) {
            std::fputs("zelvane-saver: cannot write to standard output\n", stderr);
            return 1;
        }
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "zelvane-saver: %s; %s\n", line.error.c_str(), kIdleSaverUsage);
        return kBadCommandLine;
    }
    try {
        return Run(SaverOptions{line.cell_size, line.background});
    } catch (...) {
        std::fprintf(stderr, "Zelvane: %s\n", CurrentExceptionText().c_str());
    }
    return 1;
}
