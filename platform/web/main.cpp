// The program's entry in a browser: it runs when the module has loaded. The page says once which
// page it is; its window (the start-up window, or the screen saver's on its page) is built,
// loaded and shown; then page events flow until it is gone, each wait a yield to the browser. A
// run-time error that nobody caught becomes a report; either way the page says at the end that
// the program has ended.
#include <memory>

#include "app/saver/cell_size.h"
#include "app/saver/saver_window.h"
#include "platform/runtime.h"
#include "platform/shared/exception_text.h"
#include "platform/shared/platform_error.h"
#include "platform/web/fault_report.h"
#include "platform/web/page.h"
#include "platform/web/window_host.h"

namespace zelvane {
namespace {

// A page keeps no settings: its saver has the default cells, in CSS pixels.
std::unique_ptr<Window> CreatePageWindow(PageKind kind) {
    return kind == PageKind::kSaver ? CreateSaverWindow(kDefaultCellSize) : CreateStartupWindow();
}

// Activate, and with it the whole animation, runs inside one of the deliveries. A window closed
// because the page it filled changed size is followed by a new one, with a new fire, at the new
// size.
void RunPageWindow(PageKind kind) {
    for (;;) {
        std::unique_ptr<Window> window = CreatePageWindow(kind);
        WindowHost host(*window, kind);
        while (host.IsOpen()) {
            WindowHost::Deliver(static_cast<PageEvent>(zelvane_page_wait_event()));
        }
        if (!host.Resized()) {
            return;
        }
    }
}

// A window page that cannot start (no canvas) has nothing to show a box on; every other
// exception is reported in the page's box, whatever its kind. The screen saver's page is all
// picture: without one, the box is what says why.
int Run() {
    const PageKind kind = zelvane_page_is_saver() != 0 ? PageKind::kSaver : PageKind::kWindow;
    try {
        RunPageWindow(kind);
        return 0;
    } catch (const PlatformError& error) {
        if (kind == PageKind::kSaver) {
            ReportFault(error.what());
        } else {
            ReportStartFailure(error.what());
        }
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
