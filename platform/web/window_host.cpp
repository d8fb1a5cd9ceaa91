// Page events to handlers. Activate runs once, when the window is first visible; the fire runs
// inside it and pumps events, so Deliver is re-entered from there and a close ends up here while
// Activate is still on the stack. The close is never refused: Unload runs, then the window goes.
#include "platform/web/window_host.h"

#include <new>

#include "platform/memory_gdi/memory_gdi.h"

namespace zelvane {

WindowHost::WindowHost(Window& window)
    : window_(window),
      page_(std::make_unique<PageWindow>(window.Caption(), window.ClientWidthTwips(),
                                         window.ClientHeightTwips())) {
    WindowBinding::BindDeviceContext(window_, page_->Hdc());
    WindowBinding::BindClientSize(window_, page_->Width(), page_->Height(), page_->Dpi());
    window_.Load();
    if (IsOpen()) {
        page_->Show();
    }
}

WindowHost::~WindowHost() {
    Destroy();
}

void WindowHost::Deliver(PageEvent event) {
    WindowHost* open = OpenHost<WindowHost>::Open();
    if (open == nullptr) {
        return;
    }
    switch (event) {
        case PageEvent::kVisible:
            open->ActivateOnce();
            break;
        case PageEvent::kClose:
            open->Close();
            break;
        case PageEvent::kNone:
            break;
    }
}

// A single-window program is activated once: coming back to the page from another tab is no
// new activation.
void WindowHost::ActivateOnce() {
    if (activated_) {
        return;
    }
    activated_ = true;
    memory_gdi::TakeMemoryRefusal();
    window_.Activate();
    // The fire gives up quietly when its frame cannot be allocated, and its window would stay
    // empty and silent for good: the user is told that memory ran out instead.
    if (IsOpen() && memory_gdi::TakeMemoryRefusal()) {
        throw std::bad_alloc();
    }
}

void WindowHost::Close() {
    if (!IsOpen()) {
        return;
    }
    window_.Unload();
    Destroy();
}

void WindowHost::Destroy() {
    open_.Close();
    WindowBinding::Unbind(window_);
    page_.reset();
}

}  // namespace zelvane
