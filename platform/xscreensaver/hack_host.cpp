// The fire runs inside Activate and pumps before every row; the pump hook is where the hack reads
// its X connection (at most once a millisecond) and the stop flag (every row). Whatever ends or
// restarts a run halts the fire through Unload, which for the saver's window only halts it;
// Activate then returns here, and the next run, if any, starts at the new size with a new frame.
#include "platform/xscreensaver/hack_host.h"

#include <new>

#include "platform/backend.h"
#include "platform/memory_gdi/memory_gdi.h"
#include "platform/shared/read_throttle.h"
#include "platform/shared/twips.h"
#include "platform/xscreensaver/stop_signals.h"
#include "platform/xscreensaver/x_frame.h"

namespace zelvane {
namespace {

// How long a wait for the next happening lasts before the stop flag is read again: a signal
// interrupts nothing (its handler restarts the wait), so this bounds how late it is seen.
constexpr int kWaitMilliseconds = 20;

enum class After { kEnd, kNewSize, kNothing };

class Run {
public:
    Run(XTarget& target, Window& window) : target_(target), window_(window) {}

    // Reads what has happened, and halts the fire when that ends this run.
    void Poll() {
        if (after_ != After::kNothing) {
            return;
        }
        if (StopRequested()) {
            Halt(After::kEnd);
            return;
        }
        if (!reads_.Due(ReadThrottle::Clock::now())) {
            return;
        }
        switch (target_.Read()) {
            case XTarget::Event::kGone:
                Halt(After::kEnd);
                break;
            case XTarget::Event::kResized:
                Halt(After::kNewSize);
                break;
            case XTarget::Event::kNone:
                break;
        }
    }

    After Result() const { return after_; }

private:
    void Halt(After after) {
        after_ = after;
        window_.Unload();
    }

    XTarget& target_;
    Window& window_;
    ReadThrottle reads_;
    After after_ = After::kNothing;
};

// One run of the fire at the target's present size; returns what ended it. A fire that draws
// nothing (a window smaller than a cell) returns at once, and the run waits for a new size.
After RunOnce(XConnection& connection, XTarget& target, Window& window, FrameRateOverlay* overlay) {
    XFrame frame(connection, target.Id(), target.GetVisual(), target.Depth(), target.Width(),
                 target.Height());
    frame.SetOverlay(overlay);
    WindowBinding::BindDeviceContext(window, frame.Hdc());
    WindowBinding::BindClientSize(window, target.Width(), target.Height(), kDefaultDpi);
    Run run(target, window);
    SetPumpHook([&run] { run.Poll(); });
    memory_gdi::TakeMemoryRefusal();
    window.Activate();
    const bool refused = memory_gdi::TakeMemoryRefusal();
    while (run.Result() == After::kNothing && !refused) {
        target.WaitForInput(kWaitMilliseconds);
        run.Poll();
    }
    SetPumpHook({});
    WindowBinding::Unbind(window);
    if (refused && run.Result() == After::kNothing) {
        throw std::bad_alloc();
    }
    return run.Result();
}

}  // namespace

void RunOnTarget(XConnection& connection, XTarget& target, Window& window,
                 FrameRateOverlay* overlay) {
    window.Load();
    while (RunOnce(connection, target, window, overlay) == After::kNewSize) {
    }
}

}  // namespace zelvane
