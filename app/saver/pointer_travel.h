// The Windows saver's rule for the pointer: a move ends the saver only once the pointer is more
// than a few pixels from where it rested, on either axis, so that a mouse's jitter or a table's
// knock does not. Where the pointer rests is where it was first seen, or where the display last
// put it without a move of its own (a Wayland compositor's enter, after an output's mode changed
// under it, say): a place the person did not move it to.
#pragma once

#include <cstdlib>

namespace zelvane {

constexpr int kPointerSlack = 4;  // pixels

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
        return std::abs(x - rest_.x) > kPointerSlack || std::abs(y - rest_.y) > kPointerSlack;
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
