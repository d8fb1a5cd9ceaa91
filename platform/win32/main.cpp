// The program's entry on Windows: host the start-up window until it has gone, and turn any
// error that nobody caught into a report and a non-zero exit status.
#include <windows.h>

#include <memory>

#include "platform/runtime.h"
#include "platform/shared/exception_text.h"
#include "platform/win32/fault_report.h"
#include "platform/win32/fine_timer.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/window_host.h"

namespace zelvane {
namespace {

// The window is created, loaded and shown; then messages flow until it is gone. Activate, and
// with it the whole animation, runs inside one of those dispatches.
void RunStartupWindow() {
    const FineTimer timer;
    std::unique_ptr<Window> window = CreateStartupWindow();
    WindowHost host(*window);
    MSG message;
    while (host.IsOpen() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        RethrowHeldFault();
    }
}

}  // namespace
}  // namespace zelvane

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        zelvane::RunStartupWindow();
        return 0;
    } catch (...) {
        zelvane::ReportFault(zelvane::CurrentExceptionText());
    }
    return 1;
}
