// The parent keeps a connection of its own to watch the outputs come and go; it shows nothing.
// Each output's fire runs in a child (wayland_screen.h) with a connection of its own, started
// when the output is first seen and stopped when it goes. A lost compositor is found by the
// parent or by a child, or by both at once: only the parent says so, once.
#include "platform/idle_saver/wayland_saver.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/saver/saver_window.h"
#include "platform/idle_saver/native_events.h"
#include "platform/idle_saver/screen_children.h"
#include "platform/idle_saver/wayland_layer_shell.h"
#include "platform/idle_saver/wayland_screen.h"
#include "platform/linux/display_lost.h"
#include "platform/linux/wayland_log.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

constexpr char kLostLine[] = "Zelvane: the connection to the Wayland compositor was lost\n";
constexpr char kNoLayerShellLine[] =
    "Zelvane: this compositor has no layer shell (zwlr_layer_shell_v1), so the saver cannot "
    "cover its screens; on GNOME use its own screen blank, or run zelvane-saver under X11\n";

// The outputs and whether the layer shell is there, as the registry tells them; the outputs that
// came and went since they were last taken.
class OutputWatch {
public:
    explicit OutputWatch(wl_display* display) : registry_(wl_display_get_registry(display)) {
        static const wl_registry_listener listener{&OutputWatch::OnGlobal,
                                                   &OutputWatch::OnGlobalRemove};
        wl_registry_add_listener(registry_, &listener, this);
    }
    ~OutputWatch() { wl_registry_destroy(registry_); }
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    bool HasLayerShell() const { return layer_shell_; }
    std::vector<std::uint32_t> TakeAdded() { return std::exchange(added_, {}); }
    std::vector<std::uint32_t> TakeRemoved() { return std::exchange(removed_, {}); }

private:
    static void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                         std::uint32_t) {
        auto& self = *static_cast<OutputWatch*>(data);
        if (std::strcmp(interface, wl_output_interface.name) == 0) {
            self.added_.push_back(name);
        } else if (std::strcmp(interface, kLayerShellInterface.name) == 0) {
            self.layer_shell_ = true;
        }
    }
    static void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
        static_cast<OutputWatch*>(data)->removed_.push_back(name);
    }

    wl_registry* registry_;
    bool layer_shell_ = false;
    std::vector<std::uint32_t> added_;
    std::vector<std::uint32_t> removed_;
};

void DeliverToScreen(bool read) {
    if (WaylandScreen* screen = WaylandScreen::Open()) {
        screen->Deliver(read);
    }
}

void WaitOnScreen(NativeEvents::Clock::time_point deadline) {
    if (WaylandScreen* screen = WaylandScreen::Open()) {
        screen->WaitUntil(deadline);
        return;
    }
    std::this_thread::sleep_until(deadline);
}

// A child's run: the fire on one output until its end. A compositor lost is the parent's to say.
int RunScreen(std::uint32_t output, const SaverOptions& options) {
    try {
        WaylandScreen screen(output, options.background);
        SetNativeEvents(NativeEvents{&DeliverToScreen, &WaitOnScreen});
        const std::unique_ptr<Window> window = CreateSaverWindow(options.cell_size);
        return screen.Run(*window);
    } catch (const DisplayLost&) {
        return kDisplayLost;
    }
}

// Waits for the compositor, a child's end or a stop signal, and takes in what the compositor
// sent; false once the connection has gone.
bool WaitForNews(wl_display* display, const ScreenChildren& children) {
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    wl_display_flush(display);
    pollfd waits[3] = {{wl_display_get_fd(display), POLLIN, 0},
                       {children.Descriptor(), POLLIN, 0},
                       {StopSignalDescriptor(), POLLIN, 0}};
    const nfds_t count = waits[2].fd >= 0 ? 3 : 2;
    if (poll(waits, count, -1) > 0 && waits[0].revents != 0) {
        wl_display_read_events(display);
    } else {
        wl_display_cancel_read(display);
    }
    return wl_display_dispatch_pending(display) >= 0 && wl_display_get_error(display) == 0;
}

int Watch(wl_display* display, OutputWatch& outputs, const SaverOptions& options) {
    ScreenChildren children;
    for (;;) {
        const std::vector<std::uint32_t> removed = outputs.TakeRemoved();
        for (const std::uint32_t name : removed) {
            children.Stop(name);
        }
        for (const std::uint32_t name : outputs.TakeAdded()) {
            if (std::find(removed.begin(), removed.end(), name) != removed.end()) {
                continue;  // gone as soon as it came
            }
            const int fd = wl_display_get_fd(display);
            children.Start(name, [fd, name, &options] {
                close(fd);
                return RunScreen(name, options);
            });
        }
        if (const std::optional<int> status = children.Check()) {
            return children.End(*status);
        }
        if (!WaitForNews(display, children)) {
            return children.End(kDisplayLost);
        }
    }
}

}  // namespace

std::optional<int> RunOnWayland(const SaverOptions& options) {
    KeepWaylandMessages();
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<wl_display, void (*)(wl_display*)> connection(display,
                                                                        &wl_display_disconnect);
    OutputWatch outputs(display);
    int status = wl_display_roundtrip(display) < 0 ? kDisplayLost : 0;
    if (status == 0 && !outputs.HasLayerShell()) {
        std::fputs(kNoLayerShellLine, stderr);
        return 1;
    }
    if (status == 0) {
        status = Watch(display, outputs, options);
    }
    if (status == kDisplayLost) {
        std::fputs(kLostLine, stderr);
        return 1;
    }
    return status;
}

}  // namespace zelvane
