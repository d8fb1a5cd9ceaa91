// Where each mode puts its surface, and the pointer's slack that ends the saver.
#include "platform/idle_saver/wayland_placement.h"

#include <gtest/gtest.h>

#include "app/saver/pointer_travel.h"

namespace zelvane {
namespace {

TEST(WaylandPlacementTest, SaverCoversTheOutputAboveEveryWindowAndTakesTheKeyboard) {
    const LayerPlacement saver = PlacementFor(false);
    EXPECT_EQ(saver.layer, Layer::kOverlay);
    EXPECT_EQ(saver.anchor, anchor::kTop | anchor::kBottom | anchor::kLeft | anchor::kRight);
    EXPECT_EQ(saver.exclusive_zone, -1);
    EXPECT_EQ(saver.keyboard, KeyboardInteractivity::kExclusive);
    EXPECT_TRUE(saver.takes_input);
}

TEST(WaylandPlacementTest, BackgroundFillsTheOutputUnderEveryWindowAndTakesNoInput) {
    const LayerPlacement background = PlacementFor(true);
    EXPECT_EQ(background.layer, Layer::kBackground);
    EXPECT_EQ(background.anchor, anchor::kAllEdges);
    EXPECT_EQ(background.exclusive_zone, -1);
    EXPECT_EQ(background.keyboard, KeyboardInteractivity::kNone);
    EXPECT_FALSE(background.takes_input);
}

// Each case: the places the pointer is put at (by the display, R) or moves to (M), and whether the
// last move is beyond the slack. The slack is measured from where the pointer rests, not from
// its last place, so that a slow drift ends it once it has gone far enough; a place the display
// puts it at is where it rests from then on, however far from the last.
TEST(WaylandPlacementTest, PointerEndsTheSaverOnlyBeyondFourPixelsFromWhereItRests) {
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

}  // namespace
}  // namespace zelvane
