// The program's entry on Windows: host the start-up window until it has gone, and turn a
// run-time error that nobody caught into a report and a non-zero exit status.
#include <windows.h>

#include <memory>
#include <new>

#include "platform/runtime.h"
#include "platform/win32/fault_report.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/platform_error.h"
#include "platform/win32/window_host.h"
#include "sim/runtime_error.h"

namespace zelvane {
namespace {

// The window is created, loaded and shown; then messages flow until it is gone. Activate, and
// with it the whole animation, runs inside one of those dispatches.
void RunStartupWindow() {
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
    } catch (const zelvane::PlatformError& error) {
        zelvane::ReportFault(error.what());
    } catch (const zelvane::RuntimeError& error) {
        zelvane::ReportFault(error.what());
    } catch (const std::bad_alloc&) {
        zelvane::ReportFault("Out of memory");
    }
    return 1;
}
