// The XScreenSaver hack's entry: read the command line, find or make the window, run the saver's
// fire on it until XScreenSaver (or the user) is done with it. Status 0 for an ordinary end,
// 2 for a command line that cannot be followed, 1 when there is no X display or the run fails;
// each failure is one line on standard error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/saver/cell_size.h"
#include "app/saver/hack_options.h"
#include "app/saver/saver_window.h"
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

// XScreenSaver's window shows the fire as the whole screen would: in its settings' preview, a
// window a few hundred pixels high, the cells scale by its height against the screen's.
std::int16_t HackCellSize(const XConnection& connection, const XTarget& target,
                          const HackOptions& options) {
    XWindowAttributes attributes{};
    if (!options.xscreensaver_window ||
        XGetWindowAttributes(connection.Get(), target.Id(), &attributes) == 0) {
        return options.cell_size;
    }
    const int screen_height = HeightOfScreen(attributes.screen);
    if (target.Height() >= screen_height) {
        return options.cell_size;
    }
    return PreviewCellSize(options.cell_size, target.Height(), screen_height);
}

int Run(const HackOptions& options) {
    XConnection connection(options.display ? options.display->c_str() : nullptr);
    XTarget target(connection, options);
    const std::unique_ptr<Window> saver =
        CreateSaverWindow(HackCellSize(connection, target, options));
    Window& window = *saver;
    FrameRateOverlay frame_rate;
    HackHost host(connection, target, window, options.frame_rate ? &frame_rate : nullptr);
    return host.Run();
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
    if (line.options.help) {
        std::fputs(kHackHelp, stdout);
        return 0;
    }
    if (!line.error.empty()) {
        Say(line.error + "; " + kHackUsage);
        return kBadCommandLine;
    }
    CatchStopSignals();
    try {
        return Run(line.options);
    } catch (const NoSuchWindow&) {
        Say(DescribeWindow(line.options) + " does not exist; " + kHackUsage);
        return kBadCommandLine;
    } catch (...) {
        Say(CurrentExceptionText());
    }
    return 1;
}
