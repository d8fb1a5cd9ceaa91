// Each device is taken when its seat says it has one and let go of when the seat says it has gone.
// A key or button is counted when pressed, not when let go: a key held since before the saver
// started ends it at its next press, not at its release. The pointer's place is in the surface's
// units, turned into pixels so that the slack is the Windows saver's few pixels at every scale.
#include "platform/idle_saver/wayland_seat_input.h"

#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/idle_saver/wayland_pointer_moves.h"

namespace zelvane {

// One bound seat and the devices taken from it. Every listener gets this object's address as its
// data, so a Seat must neither move nor be copied; seats_ holds it by pointer, and its address
// survives growth of the vector.
struct WaylandSeatInput::Seat {
    // Not owned: the handlers reach Touch and Pixels through it, so the owner must stay in place
    // as long as it has seats.
    WaylandSeatInput* owner = nullptr;
    std::uint32_t name = 0;
    wl_seat* seat = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_touch* touch = nullptr;
    std::optional<WaylandPointerMoves> moves;  // while there is a pointer

    Seat() = default;
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;
    // The devices go before the seat they came from. seat is used unchecked here, which holds
    // because Bind fills it in as soon as the Seat is made.
    ~Seat() {
        DropPointer();
        DropKeyboard();
        DropTouch();
        // The release request exists from wl_seat version 5 on; an older seat can only have its
        // proxy destroyed on this side.
        if (wl_seat_get_version(seat) >= 5) {
            wl_seat_release(seat);
        } else {
            wl_seat_destroy(seat);
        }
    }
    // Since version 3 a device is released, not only forgotten.
    void DropPointer() {
        // The null check allows repeated calls: OnCapabilities calls this at each event that lists
        // no pointer, and the destructor calls it again.
        if (pointer != nullptr) {
            wl_pointer_get_version(pointer) >= 3 ? wl_pointer_release(pointer)
                                                 : wl_pointer_destroy(pointer);
            pointer = nullptr;
            moves.reset();
        }
    }
    void DropKeyboard() {
        if (keyboard != nullptr) {
            wl_keyboard_get_version(keyboard) >= 3 ? wl_keyboard_release(keyboard)
                                                   : wl_keyboard_destroy(keyboard);
            keyboard = nullptr;
        }
    }
    void DropTouch() {
        if (touch != nullptr) {
            wl_touch_get_version(touch) >= 3 ? wl_touch_release(touch) : wl_touch_destroy(touch);
            touch = nullptr;
        }
    }
};

namespace {

WaylandSeatInput::Seat* SeatOf(void* data) {
    return static_cast<WaylandSeatInput::Seat*>(data);
}

}  // namespace

WaylandSeatInput::WaylandSeatInput() = default;
// Defined here, where Seat is complete, because destroying seats_ deletes the Seats.
WaylandSeatInput::~WaylandSeatInput() = default;

void WaylandSeatInput::Bind(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
    static const wl_seat_listener listener{&WaylandSeatInput::OnCapabilities,
                                           [](void*, wl_seat*, const char*) {}};
    // Capped at 5, the newest version whose pointer events the table in OnCapabilities covers; a
    // seat offered at 7 is bound at 5, one offered at 4 stays at 4.
    auto* proxy = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
    if (proxy == nullptr) {
        return;
    }
    auto seat = std::make_unique<Seat>();
    seat->owner = this;
    seat->name = name;
    seat->seat = proxy;
    wl_seat_add_listener(proxy, &listener, seat.get());
    seats_.push_back(std::move(seat));
}

// The registry's removals arrive here for globals of every kind, so a name that fits no seat
// erases nothing. Erasing a Seat also drops its devices.
void WaylandSeatInput::Forget(std::uint32_t name) {
    std::erase_if(seats_, [name](const std::unique_ptr<Seat>& seat) { return seat->name == name; });
}

// Must run while the connection is still open, since destroying the seats uses their proxies; the
// screen's state calls it first in its destructor.
void WaylandSeatInput::Release() {
    seats_.clear();
}

// Scales before rounding, so fractions of a unit still count: 10.25 units at scale 2 are 20.5,
// which lround makes 21.
int WaylandSeatInput::Pixels(wl_fixed_t units) const {
    return static_cast<int>(std::lround(wl_fixed_to_double(units) * scale_));
}

// The capabilities are the seat's whole present set, not a change, so each is compared with the
// device already held. The listener tables are static because libwayland keeps only a pointer to
// them.
void WaylandSeatInput::OnCapabilities(void* seat_data, wl_seat* proxy, std::uint32_t capabilities) {
    static const wl_pointer_listener pointer_listener{
        // The saver shows no pointer over its fire.
        [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface*, wl_fixed_t x,
           wl_fixed_t y) {
            wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
            Seat& seat = *SeatOf(data);
            // Entering only sets the resting place and never calls Touch, so a pointer already
            // over the output when the surface appears does not end the saver.
            seat.moves->Enter(seat.owner->Pixels(x), seat.owner->Pixels(y));
        },
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) { SeatOf(data)->moves->Leave(); },
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
            Seat& seat = *SeatOf(data);
            // True only for a pointer without frames; with frames the place is held back, and the
            // frame handler below decides.
            if (seat.moves->Motion(seat.owner->Pixels(x), seat.owner->Pixels(y))) {
                seat.owner->Touch();
            }
        },
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
            if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
                SeatOf(data)->owner->Touch();
            }
        },
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
            // Scrolling has no slack: the first axis event counts.
            SeatOf(data)->owner->Touch();
        },
        [](void* data, wl_pointer*) {
            // A frame also closes groups without a motion, such as a button press; nothing is
            // pending then and this is false.
            if (SeatOf(data)->moves->Frame()) {
                SeatOf(data)->owner->Touch();
            }
        },
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {}};
    // The keymap's descriptor belongs to the receiver, so it is closed although the map goes
    // unread; otherwise each keymap event would leak one. The enter event's array of keys already
    // down is ignored, and only a press reported afterwards counts.
    static const wl_keyboard_listener keyboard_listener{
        [](void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t) { close(fd); },
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
        [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
            if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
                SeatOf(data)->owner->Touch();
            }
        },
        [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t) {},
        [](void*, wl_keyboard*, std::int32_t, std::int32_t) {}};
    // A finger going down is enough, wherever it lands; the events that follow it add nothing.
    static const wl_touch_listener touch_listener{
        [](void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*, std::int32_t,
           wl_fixed_t, wl_fixed_t) { SeatOf(data)->owner->Touch(); },
        [](void*, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t) {},
        [](void*, wl_touch*, std::uint32_t, std::int32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_touch*) {},
        [](void*, wl_touch*) {},
        [](void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_touch*, std::int32_t, wl_fixed_t) {}};

    Seat& seat = *SeatOf(seat_data);
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool touch = (capabilities & WL_SEAT_CAPABILITY_TOUCH) != 0;
    // A device that is listed and already held matches neither branch and is kept, with its
    // resting place. If the set goes from 3 (pointer and keyboard) to 2, the pointer is dropped
    // and the keyboard stays.
    if (pointer && seat.pointer == nullptr) {
        seat.pointer = wl_seat_get_pointer(proxy);
        // The pointer inherits its seat's version, so frames are expected exactly when the seat
        // was bound at 5. moves must be filled before events are dispatched, since the handlers
        // use it unchecked.
        seat.moves.emplace(wl_pointer_get_version(seat.pointer) >= WL_POINTER_FRAME_SINCE_VERSION);
        wl_pointer_add_listener(seat.pointer, &pointer_listener, &seat);
    } else if (!pointer) {
        seat.DropPointer();
    }
    if (keyboard && seat.keyboard == nullptr) {
        seat.keyboard = wl_seat_get_keyboard(proxy);
        wl_keyboard_add_listener(seat.keyboard, &keyboard_listener, &seat);
    } else if (!keyboard) {
        seat.DropKeyboard();
    }
    if (touch && seat.touch == nullptr) {
        seat.touch = wl_seat_get_touch(proxy);
        wl_touch_add_listener(seat.touch, &touch_listener, &seat);
    } else if (!touch) {
        seat.DropTouch();
    }
}

}  // namespace zelvane
