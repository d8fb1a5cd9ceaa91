// Which pointer events end the saver: the person's moves, in frames, beyond the slack from where
// the pointer rests; never the places the compositor puts it at (an enter, a rebase motion with
// no frame after it when the outputs are laid out anew).
#include "platform/idle_saver/wayland_pointer_moves.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelvane {
namespace {

enum Kind { kEnter, kLeave, kMotion, kFrame };

struct Event {
    Kind kind;
    int x = 0;
    int y = 0;
};

// Whether any event of `events` said the pointer went beyond the slack.
bool EndsTheSaver(bool framed, const std::vector<Event>& events) {
    WaylandPointerMoves moves(framed);
    bool far = false;
    for (const Event& event : events) {
        switch (event.kind) {
            case kEnter:
                moves.Enter(event.x, event.y);
                break;
            case kLeave:
                moves.Leave();
                break;
            case kMotion:
                far = moves.Motion(event.x, event.y) || far;
                break;
            case kFrame:
                far = moves.Frame() || far;
                break;
        }
    }
    return far;
}

TEST(WaylandPointerMovesTest, FramedMovesEndItBeyondTheSlackOnly) {
    const struct {
        const char* what;
        std::vector<Event> events;
        bool ends;
    } cases[] = {
        {"entered, then still", {{kEnter, 640, 360}, {kFrame}}, false},
        {"jitter in frames",
         {{kEnter, 640, 360},
          {kFrame},
          {kMotion, 643, 362},
          {kFrame},
          {kMotion, 641, 363},
          {kFrame}},
         false},
        {"a move of 16 in steps of 4",
         {{kEnter, 640, 360}, {kMotion, 644, 364}, {kFrame}, {kMotion, 648, 368}, {kFrame}},
         true},
        {"a move before any enter, from its first place",
         {{kMotion, 10, 10}, {kFrame}, {kMotion, 20, 10}, {kFrame}},
         true},
        {"a move whose frame has not come yet", {{kEnter, 640, 360}, {kMotion, 700, 360}}, false},
        // sway 1.7, an output at the left widened under the pointer: the surface under it
        // moved right, the pointer's place in it jumped, and then it left and entered again.
        {"a rebase, then a leave and an enter",
         {{kEnter, 511, 192},
          {kFrame},
          {kMotion, 313, 192},
          {kLeave},
          {kFrame},
          {kEnter, 313, 192},
          {kFrame}},
         false},
        {"a rebase, then jitter",
         {{kEnter, 511, 192}, {kFrame}, {kMotion, 313, 192}, {kMotion, 315, 190}, {kFrame}},
         false},
        {"a rebase, then a move",
         {{kEnter, 511, 192}, {kFrame}, {kMotion, 313, 192}, {kMotion, 320, 192}, {kFrame}},
         true},
        {"entered far from where it left", {{kEnter, 10, 10}, {kLeave}, {kEnter, 900, 500}}, false},
        {"a move after entering anew",
         {{kEnter, 10, 10}, {kLeave}, {kEnter, 900, 500}, {kMotion, 900, 495}, {kFrame}},
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndsTheSaver(true, c.events), c.ends) << c.what;
    }
}

// Before version 5 the pointer sends no frames: each motion is judged as it comes.
TEST(WaylandPointerMovesTest, UnframedMotionsCountAsTheyCome) {
    EXPECT_FALSE(EndsTheSaver(false, {{kEnter, 100, 100}, {kMotion, 104, 96}}));
    EXPECT_TRUE(EndsTheSaver(false, {{kEnter, 100, 100}, {kMotion, 105, 100}}));
    EXPECT_FALSE(
        EndsTheSaver(false, {{kEnter, 100, 100}, {kEnter, 300, 300}, {kMotion, 302, 300}}));
}

}  // namespace
}  // namespace zelvane
