// Which pointer events end the saver: the Windows saver's slack (PointerTravel), and on Wayland
// the person's moves, in frames, beyond it from where the pointer rests; never the places the
// compositor puts it at (an enter, a rebase motion with no frame after it when the outputs are
// laid out anew).
#include "platform/idle_saver/wayland_pointer_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/saver/pointer_travel.h"

namespace zelvane {
namespace {

// Each case: the places the pointer is put at (by the display, R) or moves to (M), and whether the
// last move is beyond the slack. The slack is measured from where the pointer rests, not from
// its last place, so that a slow drift ends it once it has gone far enough; a place the display
// puts it at is where it rests from then on, however far from the last.
TEST(PointerTravelTest, EndsTheSaverOnlyBeyondFourPixelsFromWhereThePointerRests) {
    enum Kind { R, M };
    struct Step {
        Kind kind;
        int x;
        int y;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool far;
    } cases[] = {
        {"first place only", {{M, 100, 100}}, false},
        {"jitter within four", {{M, 100, 100}, {M, 104, 96}, {M, 96, 104}, {M, 100, 100}}, false},
        {"five right", {{M, 100, 100}, {M, 105, 100}}, true},
        {"five up", {{M, 100, 100}, {M, 100, 95}}, true},
        {"five left", {{M, 100, 100}, {M, 95, 100}}, true},
        {"four on both axes", {{M, 100, 100}, {M, 104, 104}}, false},
        {"slow drift", {{M, 100, 100}, {M, 102, 100}, {M, 104, 100}, {M, 106, 100}}, true},
        {"back within after each step", {{M, 0, 0}, {M, 3, 0}, {M, 0, 3}, {M, -4, -4}}, false},
        {"put far away by the display", {{R, 100, 100}, {R, 500, 300}, {M, 502, 300}}, false},
        {"moved from where the display put it",
         {{R, 100, 100}, {R, 500, 300}, {M, 505, 300}},
         true},
        {"moved far after being put", {{R, 100, 100}, {M, 100, 100}, {M, 100, 105}}, true},
    };
    for (const auto& c : cases) {
        PointerTravel travel;
        bool far = false;
        for (const Step& step : c.steps) {
            if (step.kind == R) {
                travel.RestAt(step.x, step.y);
            } else {
                far = travel.MovedFar(step.x, step.y);
            }
        }
        EXPECT_EQ(far, c.far) << c.what;
    }
}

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
