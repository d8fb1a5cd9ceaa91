// What ends the saver from a Wayland seat: a key pressed, a button, a scroll, a touch, or the
// person's pointer moved beyond the slack from where it rests (wayland_pointer_moves.h).
// The seats are bound as the registry names them; each hands its devices' events here as they come.
#pragma once

#include <wayland-util.h>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_touch;

namespace zelvane {

class WaylandSeatInput {
public:
    WaylandSeatInput();
    ~WaylandSeatInput();
    WaylandSeatInput(const WaylandSeatInput&) = delete;
    WaylandSeatInput& operator=(const WaylandSeatInput&) = delete;

    // A wl_seat global the registry announced.
    void Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    // The global `name` has gone: its seat, if it was one, goes too.
    void Forget(std::uint32_t name);
    // Lets go of every seat, while the connection they came by is still there.
    void Release();

    // Pixels to the compositor's unit on the saver's surface, for the pointer's slack.
    void SetScale(int scale) { scale_ = scale; }
    // Whether an ending input has come since the start.
    bool Touched() const { return touched_; }

    struct Seat;  // one seat's devices, the listeners' data

private:
    static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    int Pixels(wl_fixed_t units) const;
    void Touch() { touched_ = true; }

    std::vector<std::unique_ptr<Seat>> seats_;
    int scale_ = 1;
    bool touched_ = false;
};

}  // namespace zelvane
