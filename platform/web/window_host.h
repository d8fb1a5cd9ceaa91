// The platform's side of the one top-level window: it gives a zelvane::Window its window on the
// page and device context, and turns the page's events into the window's Load, Activate and
// Unload.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/shared/open_host.h"
#include "platform/web/page.h"
#include "platform/web/page_window.h"

namespace zelvane {

struct WindowHost {
    // Builds the page's window for `window` (hidden), fills in its device context and client
    // size, runs Load, then shows it. Activate follows from the event loop, once it is visible.
    explicit WindowHost(Window& window);
    // Takes the window off the page if it is still there; Unload does not run.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    bool IsOpen() const { return page_ != nullptr; }
    // Whether the window was closed because the page it filled changed size.
    bool Resized() const { return resized_; }

    // Hands one event to the open window's handlers; with no window open it is dropped.
    static void Deliver(PageEvent event);

private:
    void ActivateOnce();
    void Close();
    void Destroy();

    Window& window_;
    std::unique_ptr<PageWindow> page_;
    bool activated_ = false;
    bool resized_ = false;
    OpenHost<WindowHost> open_{this};  // last: the host is open once its window is made
};

}  // namespace zelvane
