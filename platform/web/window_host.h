// The platform's side of the one top-level window: the page's events turned into the window's
// life (platform/shared/window_life.h) over its window on the page.
#pragma once

#include "platform/runtime.h"
#include "platform/shared/window_life.h"
#include "platform/web/page.h"
#include "platform/web/page_window.h"

namespace zelvane {

struct WindowHost {
    // The page's window for `window`, of `kind`, made hidden, bound, loaded, then shown.
    // Activate follows from the event loop, once it is visible.
    explicit WindowHost(Window& window, PageKind kind = PageKind::kWindow);

    bool IsOpen() const { return life_.IsOpen(); }
    // Whether the window was closed because the page it filled changed size: the program then
    // starts a new run at the new size.
    bool Resized() const { return resized_; }

    // Hands one event to the open window's handlers; with no window open it is dropped.
    static void Deliver(PageEvent event);

private:
    bool resized_ = false;
    WindowLife<WindowHost, PageWindow> life_;  // last: the host is open once its window is made
};

}  // namespace zelvane
