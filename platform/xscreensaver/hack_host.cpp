// The fire runs inside Activate, and the runtime's pump and frame delay hand the host what
// arrives while it runs. Whatever ends or restarts a run halts the fire through Unload, which for
// the saver's window only halts it; Activate then returns here, and the next run, if any, starts
// at the new size with a new frame. A fire that draws nothing (a window smaller than a cell)
// returns at once, and the host waits for a new size or the end.
#include "platform/xscreensaver/hack_host.h"

#include <new>

#include "platform/backend.h"
#include "platform/shared/milliseconds_until.h"
#include "platform/shared/refused_activation.h"
#include "platform/shared/twips.h"
#include "platform/xscreensaver/stop_signals.h"
#include "platform/xscreensaver/x_frame.h"

namespace zelvane {

HackHost::HackHost(XConnection& connection, XTarget& target, Window& window,
                   FrameRateOverlay* overlay)
    : connection_(connection), target_(target), window_(window), overlay_(overlay) {}

int HackHost::Run() {
    window_.Load();
    while (RunOnce() == After::kNewSize) {
    }
    return 0;
}

HackHost::After HackHost::RunOnce() {
    XFrame frame(connection_, target_.Id(), target_.GetVisual(), target_.Depth(), target_.Width(),
                 target_.Height());
    frame.SetOverlay(overlay_);
    WindowBinding::BindDeviceContext(window_, frame.Hdc());
    WindowBinding::BindClientSize(window_, target_.Width(), target_.Height(), kDefaultDpi);
    after_ = After::kNothing;
    const bool refused = ActivateRefused(window_);
    while (after_ == After::kNothing && !refused) {
        target_.WaitForInput(-1);
        Deliver(true);
    }
    WindowBinding::Unbind(window_);
    if (refused && after_ == After::kNothing) {
        throw std::bad_alloc();
    }
    return after_;
}

void HackHost::Deliver(bool read_target) {
    if (after_ != After::kNothing) {
        return;
    }
    if (StopRequested()) {
        Halt(After::kEnd);
        return;
    }
    if (!read_target) {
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

void HackHost::WaitUntil(Clock::time_point deadline) {
    for (int left = MillisecondsUntil(deadline); after_ == After::kNothing && left > 0;
         left = MillisecondsUntil(deadline)) {
        target_.WaitForInput(left);
        Deliver(true);
    }
}

void HackHost::Halt(After after) {
    after_ = after;
    window_.Unload();
}

}  // namespace zelvane
