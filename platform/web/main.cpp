// The program's entry in a browser: it runs when the module has loaded. The start-up window is
// built, loaded and shown; then page events flow until it is gone, each wait a yield to the
// browser. A run-time error that nobody caught becomes a report; either way the page says at the
// end that the program has ended.
#include <memory>

#include "platform/exception_text.h"
#include "platform/platform_error.h"
#include "platform/runtime.h"
#include "platform/web/fault_report.h"
#include "platform/web/page.h"
#include "platform/web/window_host.h"

namespace zelvane {
namespace {

// Activate, and with it the whole animation, runs inside one of the deliveries.
void RunStartupWindow() {
    std::unique_ptr<Window> window = CreateStartupWindow();
    WindowHost host(*window);
    while (host.IsOpen()) {
        WindowHost::Deliver(static_cast<PageEvent>(zelvane_page_wait_event()));
    }
}

// A page that cannot start (no canvas) has nothing to show a box on; every other exception is
// reported in the page's box, whatever its kind.
int Run() {
    try {
        RunStartupWindow();
        return 0;
    } catch (const PlatformError& error) {
        ReportStartFailure(error.what());
    } catch (...) {
        ReportFault(CurrentExceptionText());
    }
    return 1;
}

}  // namespace
}  // namespace zelvane

int main() {
    const int status = zelvane::Run();
    zelvane_page_ended(status);
    return status;
}
