// The platform's side of the one top-level window: it gives a zelvane::Window its native window
// and device context, and turns the window's messages into its Load, Activate and Unload.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/backend.h"
#include "platform/runtime.h"
#include "platform/win32/host_window.h"

namespace zelvane {

class WindowHost : public HostWindow {
public:
    // Creates the native window for `window` (hidden), sizes its client area from the twips at
    // the display's resolution, fills in its device context and client size, runs Load, then
    // shows it. Activate follows from the message loop. Whatever it throws, the window made so
    // far goes with it.
    explicit WindowHost(Window& window);
    // Destroys the native window if it is still there; Unload does not run.
    ~WindowHost() override;

    bool IsOpen() const { return hwnd_ != nullptr; }

private:
    int SizeClientArea();
    std::optional<LRESULT> HandleOwn(UINT, WPARAM, LPARAM) override { return std::nullopt; }
    void OnClose() override;
    void OnDestroy() override;
};

}  // namespace zelvane
