// Where the pointer rests, for the Windows saver's rule (pointer_slack.h): a move ends the saver
// only once the pointer is beyond the slack from there. Where it rests is where it was first
// seen, or where the display last put it without a move of its own (a Wayland compositor's enter,
// after an output's mode changed under it, say): a place the person did not move it to.
#pragma once

#include "app/saver/pointer_slack.h"

namespace zelvane {

class PointerTravel {
public:
    // The display has put the pointer at (x, y), in pixels: it rests there from now on.
    void RestAt(int x, int y) {
        rest_ = Place{x, y};
        rests_ = true;
    }
    // The pointer has moved to (x, y), in pixels; whether it is now beyond the slack from where it
    // rests. The first place seen is where it rests.
    bool MovedFar(int x, int y) {
        if (!rests_) {
            RestAt(x, y);
            return false;
        }
        return MovedPastSlack(rest_.x, rest_.y, x, y);
    }

private:
    struct Place {
        int x = 0;
        int y = 0;
    };
    bool rests_ = false;  // a place has been seen
    Place rest_;
};

}  // namespace zelvane
