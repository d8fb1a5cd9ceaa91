// How the saver's runtime reaches the display protocol a screen's child runs. The runtime's
// items are one per program (the pump, DeliverNativeEvents, and the frame delay, SuspendFor) and
// the program speaks Wayland or X11, so the protocol's host sets its events source once in each
// child, before its fire starts.
#pragma once

#include <chrono>

namespace zelvane {

struct NativeEvents {
    using Clock = std::chrono::steady_clock;

    // Hands what has arrived to the screen's host without waiting (its handlers may halt the
    // fire); `read_display` says whether to ask the display too, or only the stop flag, which
    // costs nothing (the pump asks the display at most once a millisecond, read_throttle.h).
    void (*deliver)(bool read_display) = nullptr;
    // Waits until `deadline`, handing over what arrives meanwhile, the stop signals among it
    // (stop_signals.h); returns sooner once the run is over.
    void (*wait_until)(Clock::time_point deadline) = nullptr;
};

// Until it is set, the pump delivers nothing and the frame delay waits for a stop signal alone.
void SetNativeEvents(const NativeEvents& events);
const NativeEvents& CurrentNativeEvents();

}  // namespace zelvane
