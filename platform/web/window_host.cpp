// Page events to the window's life. A window that fills the page is closed as the close control
// closes it when the page changes size, and the host remembers why.
#include "platform/web/window_host.h"

#include <memory>

namespace zelvane {
namespace {

// The screen saver's page has room for its one window only, and gives it all of it.
std::unique_ptr<PageWindow> MakePageWindow(const Window& window, PageKind kind) {
    if (kind == PageKind::kSaver) {
        return std::make_unique<PageWindow>(PageWindow::FillingThePage{});
    }
    return std::make_unique<PageWindow>(window.Caption(), window.ClientWidthTwips(),
                                        window.ClientHeightTwips());
}

}  // namespace

WindowHost::WindowHost(Window& window, PageKind kind)
    : life_(this, window, MakePageWindow(window, kind)) {}

void WindowHost::Deliver(PageEvent event) {
    WindowHost* open = OpenHost<WindowHost>::Open();
    if (open == nullptr) {
        return;
    }
    switch (event) {
        case PageEvent::kVisible:
            open->life_.ActivateOnce();
            break;
        case PageEvent::kClose:
            open->life_.Close();
            break;
        case PageEvent::kResize:
            open->resized_ = true;
            open->life_.Close();
            break;
        case PageEvent::kNone:
            break;
    }
}

}  // namespace zelvane
