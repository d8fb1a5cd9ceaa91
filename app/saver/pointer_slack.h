// The move that ends a full-screen saver: the pointer more than 4 pixels, either way, from where
// it rested as the saver started, the Windows saver's rule, so that a desk's jitter does not.
#pragma once

namespace zelvane {

inline constexpr int kPointerSlack = 4;

constexpr bool MovedPastSlack(int from_x, int from_y, int to_x, int to_y) {
    const int dx = to_x - from_x;
    const int dy = to_y - from_y;
    return dx > kPointerSlack || -dx > kPointerSlack || dy > kPointerSlack || -dy > kPointerSlack;
}

}  // namespace zelvane
