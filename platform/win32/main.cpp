// The program's entry on Windows: host the start-up window until it has gone, and turn any
// error that nobody caught into a report and a non-zero exit status.
#include <windows.h>
// After <windows.h>, which it needs, and which leaves it out for a lean build.
#include <timeapi.h>

#include <memory>

#include "platform/exception_text.h"
#include "platform/runtime.h"
#include "platform/win32/fault_report.h"
#include "platform/win32/held_fault.h"
#include "platform/win32/window_host.h"

namespace zelvane {
namespace {

// Windows wakes a sleeping thread on a tick of its timer, 15.6 ms apart unless a program asks
// for finer ones, so the frame's Sleep(100) would last up to 116 ms. Ticks of a millisecond for
// as long as the program runs.
class FineTimer {
public:
    FineTimer() : granted_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimer() {
        if (granted_) {
            timeEndPeriod(1);
        }
    }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

private:
    bool granted_;
};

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
