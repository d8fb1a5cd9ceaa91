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

// Each case: the pointer's first place, then the places it moves to, and whether the last of
// them is beyond the slack. The slack is measured from the first place, not the last, so that a
// slow drift ends it once it has gone far enough.
TEST(WaylandPlacementTest, PointerEndsTheSaverOnlyBeyondFourPixelsFromItsFirstPlace) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> places;
        bool far;
    } cases[] = {
        {"first place only", {{100, 100}}, false},
        {"jitter within four", {{100, 100}, {104, 96}, {96, 104}, {100, 100}}, false},
        {"five right", {{100, 100}, {105, 100}}, true},
        {"five up", {{100, 100}, {100, 95}}, true},
        {"five left", {{100, 100}, {95, 100}}, true},
        {"four on both axes", {{100, 100}, {104, 104}}, false},
        {"slow drift", {{100, 100}, {102, 100}, {104, 100}, {106, 100}}, true},
        {"back within after each step", {{0, 0}, {3, 0}, {0, 3}, {-4, -4}}, false},
    };
    for (const auto& c : cases) {
        PointerTravel travel;
        bool far = false;
        for (const auto& [x, y] : c.places) {
            far = travel.MovedFar(x, y);
        }
        EXPECT_EQ(far, c.far) << c.what;
    }
}

}  // namespace
}  // namespace zelvane
