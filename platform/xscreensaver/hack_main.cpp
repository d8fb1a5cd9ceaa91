// The XScreenSaver hack's entry: read the command line, find or make the window, run the saver's
// fire on it until XScreenSaver (or the user) is done with it. Status 0 for an ordinary end,
// 2 for a command line that cannot be followed, 1 when there is no X display or the run fails;
// each failure is one line on standard error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_saver.h"
#include "app/hack_options.h"
#include "platform/shared/exception_text.h"
#include "platform/xscreensaver/hack_host.h"
#include "platform/xscreensaver/stop_signals.h"
#include "platform/xscreensaver/x_connection.h"
#include "platform/xscreensaver/x_target.h"

namespace zelvane {
namespace {

constexpr int kBadCommandLine = 2;

void Say(const std::string& line) {
    std::fprintf(stderr, "zelvane: %s\n", line.c_str());
}

// The last resort: the runtime ends the program this way when it cannot even allocate an
// exception to throw (its reserve is made at start-up, and under a tight cap on the address
// space it may have none), which is running out of memory. Nothing here allocates.
[[noreturn]] void OnTerminate() {
    std::fputs(std::current_exception() ? "zelvane: An unexpected error ended the program\n"
                                        : "zelvane: Out of memory\n",
               stderr);
    _exit(1);
}

int Run(const HackOptions& options) {
    XConnection connection;
    XTarget target(connection, options);
    FormSaver window(options.cell_size);
    RunOnTarget(connection, target, window);
    return 0;
}

}  // namespace
}  // namespace zelvane

int main(int argc, char** argv) {
    using namespace zelvane;
    std::set_terminate(&OnTerminate);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const char* variable = std::getenv("XSCREENSAVER_WINDOW");
    const HackCommandLine line = ReadHackOptions(
        arguments, variable != nullptr ? std::optional<std::string_view>(variable) : std::nullopt);
    if (!line.error.empty()) {
        Say(line.error + "; " + kHackUsage);
        return kBadCommandLine;
    }
    if (line.options.help) {
        std::printf("%s\n", kHackUsage);
        return 0;
    }
    CatchStopSignals();
    try {
        return Run(line.options);
    } catch (const NoSuchWindow& missing) {
        Say(std::string(missing.what()) + "; " + kHackUsage);
        return kBadCommandLine;
    } catch (...) {
        Say(CurrentExceptionText());
    }
    return 1;
}
