// One output's saver: a connection of its own to the compositor, a layer surface on that output
// (wayland_placement.h), and FormSaver run on it at the size the compositor configures and the
// output's whole scale, a new run whenever either changes. It runs in a process of its own, one
// per output, since the fire's run and the runtime's pump and frame delay are one per process;
// that runtime hands it what arrives (Deliver between the fire's rows, WaitUntil in the frame
// delay).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/runtime.h"
#include "platform/shared/open_host.h"

struct wl_display;

namespace zelvane {

class WaylandScreen {
public:
    using Clock = std::chrono::steady_clock;

    // Connects anew to the compositor WAYLAND_DISPLAY names, to cover the output whose global
    // name is `output`, under every window when `background`. Throws DisplayLost when the
    // compositor does not answer.
    WaylandScreen(std::uint32_t output, bool background);
    ~WaylandScreen();
    WaylandScreen(const WaylandScreen&) = delete;
    WaylandScreen& operator=(const WaylandScreen&) = delete;

    // Loads `window` and runs it until the end; returns the child's status (screen_children.h):
    // touched (an input or a stop signal), its screen gone, or the compositor lost. Throws
    // PlatformError when the surface or its buffers cannot be made, std::bad_alloc when the
    // fire's pixels were refused.
    int Run(Window& window);

    // From the pump: the stop flag, then, when `read`, what the compositor has sent. Whatever
    // ends or restarts the run halts the fire through Unload, once a run.
    void Deliver(bool read);
    // From the frame delay: waits until `deadline`, reading what arrives meanwhile, and no longer
    // once the run is over.
    void WaitUntil(Clock::time_point deadline);

    // The screen the pump hands events to, or null.
    static WaylandScreen* Open() { return OpenHost<WaylandScreen>::Open(); }

private:
    struct State;
    enum class After { kNothing, kEnd, kNewSize, kGone, kLost };

    After RunOnce(Window& window);
    void Read(int timeout_milliseconds);
    After Pending() const;
    void Halt(After after);

    std::unique_ptr<State> state_;
    Window* window_ = nullptr;
    After after_ = After::kNothing;
    OpenHost<WaylandScreen> open_{this};
};

}  // namespace zelvane
