// The Windows saver's rule for the pointer: a move ends the saver only once the pointer is more
// than a few pixels from where it was first seen, on either axis, so that a mouse's jitter or a
// table's knock does not.
#pragma once

#include <cstdlib>
#include <optional>

namespace zelvane {

constexpr int kPointerSlack = 4;  // pixels

class PointerTravel {
public:
    // Where the pointer is now, in pixels; whether it is now beyond the slack from its first place.
    bool MovedFar(int x, int y) {
        if (!first_) {
            first_ = Place{x, y};
            return false;
        }
        return std::abs(x - first_->x) > kPointerSlack || std::abs(y - first_->y) > kPointerSlack;
    }

private:
    struct Place {
        int x;
        int y;
    };
    std::optional<Place> first_;
};

}  // namespace zelvane
