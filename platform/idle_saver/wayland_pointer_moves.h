// Which of a Wayland pointer's places are the person's moves. A compositor moves the pointer on
// its own too: it puts it where it enters a surface, and when the outputs are laid out anew under
// it (an output's mode changed, one added at the left) it sends the surface under it a motion of
// its own, a rebase, with no frame after it. A move of the person's device comes in a frame
// (wl_pointer.frame, from version 5). So a motion counts once its frame comes; one that another
// motion, a leave or an enter follows first was the compositor's, and the pointer rests there.
// Before version 5 there are no frames, and every motion counts.
#pragma once

#include <optional>

#include "app/saver/pointer_travel.h"

namespace zelvane {

class WaylandPointerMoves {
public:
    // Whether the pointer's events come in frames (wl_pointer version 5 or later).
    explicit WaylandPointerMoves(bool framed) : framed_(framed) {}

    // Each event, its place in pixels of the surface; whether the pointer is now beyond the slack
    // from where it rests (PointerTravel).
    void Enter(int x, int y) {
        pending_.reset();
        travel_.RestAt(x, y);
    }
    void Leave() { pending_.reset(); }
    bool Motion(int x, int y) {
        if (!framed_) {
            return travel_.MovedFar(x, y);
        }
        if (pending_) {
            travel_.RestAt(pending_->x, pending_->y);
        }
        pending_ = Place{x, y};
        return false;
    }
    bool Frame() {
        if (!pending_) {
            return false;
        }
        const Place place = *pending_;
        pending_.reset();
        return travel_.MovedFar(place.x, place.y);
    }

private:
    struct Place {
        int x = 0;
        int y = 0;
    };
    bool framed_;
    PointerTravel travel_;
    std::optional<Place> pending_;  // a motion whose frame has not come yet
};

}  // namespace zelvane
