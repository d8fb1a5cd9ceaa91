// The hack's saver host: the saver's window on an X target (the window XScreenSaver names, the
// root, or a window of the hack's own, x_target.h), a run of the fire at the target's size, a new
// run whenever the size changes, and the end when the target goes or a stop signal (SIGTERM,
// SIGINT) comes. Nothing is drawn after the end. The hack's runtime hands it what arrives: its
// pump (pump.cpp) between the fire's rows, its frame delay (sleep.cpp) while it waits.
#pragma once

#include <chrono>

#include "platform/runtime.h"
#include "platform/shared/open_host.h"
#include "platform/xscreensaver/frame_rate_overlay.h"
#include "platform/xscreensaver/x_connection.h"
#include "platform/xscreensaver/x_target.h"

namespace zelvane {

class HackHost {
public:
    using Clock = std::chrono::steady_clock;

    // `overlay`, when given, draws on every frame (--fps).
    HackHost(XConnection& connection, XTarget& target, Window& window,
             FrameRateOverlay* overlay = nullptr);
    HackHost(const HackHost&) = delete;
    HackHost& operator=(const HackHost&) = delete;

    // Loads the window and runs it until the end; returns the exit status, 0. Throws
    // std::bad_alloc when the fire's pixels were refused, PlatformError when the frame cannot be
    // made.
    int Run();

    // From the pump: the stop flag, then, when `read_target`, what the server has sent. Whatever
    // ends or restarts the run halts the fire through Unload, once a run.
    void Deliver(bool read_target);
    // From the frame delay: waits until `deadline`, reading what arrives meanwhile, and no longer
    // once the run is over.
    void WaitUntil(Clock::time_point deadline);

    // The host the pump hands events to, or null.
    static HackHost* Open() { return OpenHost<HackHost>::Open(); }

private:
    enum class After { kEnd, kNewSize, kNothing };

    After RunOnce();
    void Halt(After after);

    XConnection& connection_;
    XTarget& target_;
    Window& window_;
    FrameRateOverlay* overlay_;
    After after_ = After::kNothing;
    OpenHost<HackHost> open_{this};
};

}  // namespace zelvane
