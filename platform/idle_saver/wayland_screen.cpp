// The layer surface is made once and kept for the screen's life; each run makes new buffers at
// the configured size and the output's scale, the first of them committed black before the old
// ones go (a buffer destroyed while on screen leaves the surface undefined), and binds the
// saver's window to them. Every configure is acknowledged as it comes: the next buffer committed
// is either of the same size or the first of a new run at the new size.
#include "platform/idle_saver/wayland_screen.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "platform/backend.h"
#include "platform/idle_saver/screen_children.h"
#include "platform/idle_saver/wayland_layer_shell.h"
#include "platform/idle_saver/wayland_placement.h"
#include "platform/idle_saver/wayland_seat_input.h"
#include "platform/linux/display_lost.h"
#include "platform/linux/wayland_buffers.h"
#include "platform/shared/framebuffer.h"
#include "platform/shared/milliseconds_until.h"
#include "platform/shared/refused_activation.h"
#include "platform/shared/twips.h"
#include "platform/xscreensaver/stop_signals.h"

namespace zelvane {
namespace {

constexpr char kLostLine[] = "the connection to the Wayland compositor was lost";

// The frame drawn straight into the compositor's buffer, then committed; the next is drawn into
// a buffer it has let go of.
class LayerPresenter : public Presenter {
public:
    explicit LayerPresenter(WaylandBuffers& buffers) : buffers_(buffers) {}
    FramePixels Create() override {
        return FramePixels{buffers_.Pixels(), buffers_.Width(), buffers_.Height(),
                           buffers_.Stride()};
    }
    void* Update() override {
        buffers_.Present();
        return buffers_.Pixels();
    }

private:
    WaylandBuffers& buffers_;
};

}  // namespace

struct WaylandScreen::State {
    std::uint32_t output_name;
    LayerPlacement placement;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    zwlr_layer_shell_v1* shell = nullptr;
    wl_output* output = nullptr;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer_surface = nullptr;
    WaylandSeatInput seats;
    std::unique_ptr<WaylandBuffers> buffers;
    // The size last configured, and the size of the run on screen.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool configured = false;
    std::uint32_t run_width = 0;
    std::uint32_t run_height = 0;
    bool gone = false;  // the output, or the surface on it

    State(std::uint32_t name, bool background)
        : output_name(name), placement(PlacementFor(background)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Every proxy goes before the connection it came by.
    ~State() {
        seats.Release();
        buffers.reset();
        if (layer_surface != nullptr) {
            DestroyLayerSurface(layer_surface);
        }
        if (surface != nullptr) {
            wl_surface_destroy(surface);
        }
        if (output != nullptr) {
            wl_output_get_version(output) >= 3 ? wl_output_release(output)
                                               : wl_output_destroy(output);
        }
        if (shell != nullptr) {
            DestroyLayerShell(shell);
        }
        if (compositor != nullptr) {
            wl_compositor_destroy(compositor);
        }
        if (registry != nullptr) {
            wl_registry_destroy(registry);
        }
        if (display != nullptr) {
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    bool Lost() const { return wl_display_get_error(display) != 0; }

    static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version) {
        auto& self = *static_cast<State*>(data);
        if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !self.compositor) {
            self.compositor = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
        } else if (std::strcmp(interface, kLayerShellInterface.name) == 0 && !self.shell) {
            self.shell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
                registry, name, &kLayerShellInterface, std::min(version, kLayerShellVersion)));
        } else if (std::strcmp(interface, wl_output_interface.name) == 0 &&
                   name == self.output_name && !self.output) {
            self.output = static_cast<wl_output*>(
                wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 3u)));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 &&
                   self.placement.takes_input) {
            self.seats.Bind(registry, name, version);
        }
    }

    static void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
        auto& self = *static_cast<State*>(data);
        if (name == self.output_name) {
            self.gone = true;
        }
        self.seats.Forget(name);
    }

    static void OnConfigure(void* data, zwlr_layer_surface_v1* layer_surface, std::uint32_t serial,
                            std::uint32_t width, std::uint32_t height) {
        auto& self = *static_cast<State*>(data);
        AckLayerSurfaceConfigure(layer_surface, serial);
        self.width = width;
        self.height = height;
        self.configured = true;
    }

    static void OnClosed(void* data, zwlr_layer_surface_v1*) {
        static_cast<State*>(data)->gone = true;
    }

    void Connect() {
        static const wl_registry_listener listener{&State::OnGlobal, &State::OnGlobalRemove};
        display = wl_display_connect(nullptr);
        if (display == nullptr) {
            throw DisplayLost(kLostLine);
        }
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &listener, this);
        if (wl_display_roundtrip(display) < 0) {
            throw DisplayLost(kLostLine);
        }
        if (compositor == nullptr || shell == nullptr) {
            throw PlatformError("the compositor offers no surface of the layer shell");
        }
        gone = gone || output == nullptr;
    }

    // The surface above (or under) every window on the output, with no buffer until its first
    // configure has come.
    void MakeSurface() {
        static const LayerSurfaceListener listener{&State::OnConfigure, &State::OnClosed};
        surface = wl_compositor_create_surface(compositor);
        if (!placement.takes_input) {
            wl_region* none = wl_compositor_create_region(compositor);
            wl_surface_set_input_region(surface, none);
            wl_region_destroy(none);
        }
        layer_surface = GetLayerSurface(shell, surface, output, placement.layer, "zelvane-saver");
        AddLayerSurfaceListener(layer_surface, &listener, this);
        SetLayerSurfaceSize(layer_surface, 0, 0);
        SetLayerSurfaceAnchor(layer_surface, placement.anchor);
        SetLayerSurfaceExclusiveZone(layer_surface, placement.exclusive_zone);
        SetLayerSurfaceKeyboardInteractivity(layer_surface, placement.keyboard);
        wl_surface_commit(surface);
        while (!configured && !gone && !Lost()) {
            wl_display_dispatch(display);
        }
    }
};

WaylandScreen::WaylandScreen(std::uint32_t output, bool background)
    : state_(std::make_unique<State>(output, background)) {
    state_->Connect();
    if (!state_->gone) {
        state_->MakeSurface();
    }
}

WaylandScreen::~WaylandScreen() = default;

int WaylandScreen::Run(Window& window) {
    window_ = &window;
    window.Load();
    After after = After::kNewSize;
    while (after == After::kNewSize) {
        after = RunOnce(window);
    }
    window_ = nullptr;
    switch (after) {
        case After::kGone:
            return kScreenGone;
        case After::kLost:
            return kDisplayLost;
        default:
            return kScreenTouched;
    }
}

WaylandScreen::After WaylandScreen::RunOnce(Window& window) {
    State& state = *state_;
    after_ = Pending();
    if (after_ != After::kNothing && after_ != After::kNewSize) {
        return after_;
    }
    if (state.width == 0 || state.height == 0) {
        throw PlatformError("the compositor gave the saver's surface no size");
    }
    auto buffers = std::make_unique<WaylandBuffers>(
        state.display, state.surface, static_cast<int>(state.width), static_cast<int>(state.height),
        state.output_name);
    buffers->ShowBlack([](void*) {}, nullptr);
    state.buffers = std::move(buffers);
    state.run_width = state.width;
    state.run_height = state.height;
    state.seats.SetScale(state.buffers->Scale());
    LayerPresenter presenter(*state.buffers);
    Framebuffer framebuffer(presenter);
    WindowBinding::BindDeviceContext(window, framebuffer.Hdc());
    WindowBinding::BindClientSize(window, state.buffers->Width(), state.buffers->Height(),
                                  kDefaultDpi * state.buffers->Scale());
    after_ = After::kNothing;
    const bool refused = ActivateRefused(window);
    while (after_ == After::kNothing && !refused) {
        Read(-1);
        Deliver(false);
    }
    WindowBinding::Unbind(window);
    if (refused && after_ == After::kNothing) {
        throw std::bad_alloc();
    }
    return after_;
}

// What the state says of the run: the first reason to end it, in the order that matters most to
// the user (a stop asked for ends it, a lost compositor is a failure, a gone output quiet).
WaylandScreen::After WaylandScreen::Pending() const {
    const State& state = *state_;
    if (StopRequested()) {
        return After::kEnd;
    }
    if (state.Lost()) {
        return After::kLost;
    }
    if (state.gone) {
        return After::kGone;
    }
    if (state.seats.Touched()) {
        return After::kEnd;
    }
    const bool resized = state.width != state.run_width || state.height != state.run_height;
    if (!state.buffers || resized || state.buffers->ScaleChanged()) {
        return After::kNewSize;
    }
    return After::kNothing;
}

void WaylandScreen::Deliver(bool read) {
    if (after_ != After::kNothing) {
        return;
    }
    if (read) {
        Read(0);
    }
    if (const After after = Pending(); after != After::kNothing) {
        Halt(after);
    }
}

void WaylandScreen::WaitUntil(Clock::time_point deadline) {
    for (int left = MillisecondsUntil(deadline); after_ == After::kNothing && left > 0;
         left = MillisecondsUntil(deadline)) {
        Read(left);
        Deliver(false);
    }
}

// Reads what the compositor has sent, waiting up to `timeout_milliseconds` (-1: until something
// comes) for it or for a stop signal, and runs the listeners of the saver's own queue. A broken
// connection leaves its error on the display, which Pending reads.
void WaylandScreen::Read(int timeout_milliseconds) {
    wl_display* display = state_->display;
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            return;
        }
    }
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        return;
    }
    pollfd waits[2] = {{wl_display_get_fd(display), POLLIN, 0},
                       {StopSignalDescriptor(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    if (poll(waits, count, timeout_milliseconds) > 0 && waits[0].revents != 0) {
        wl_display_read_events(display);
    } else {
        wl_display_cancel_read(display);
    }
    wl_display_dispatch_pending(display);
}

void WaylandScreen::Halt(After after) {
    after_ = after;
    if (window_ != nullptr) {
        window_->Unload();
    }
}

}  // namespace zelvane
