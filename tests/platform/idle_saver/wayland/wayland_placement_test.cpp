// Where each mode puts its surface.
#include "platform/idle_saver/wayland_placement.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(WaylandPlacementTest, SaverCoversTheOutputAboveEveryWindowAndTakesTheKeyboard) {
    const LayerPlacement saver = PlacementFor(false);
    EXPECT_EQ(saver.layer, Layer::kOverlay);
    // The edges are separate bits, 1, 2, 4 and 8, so the four together make 15.
    EXPECT_EQ(saver.anchor, anchor::kTop | anchor::kBottom | anchor::kLeft | anchor::kRight);
    // In the layer shell's protocol -1 lets a surface ignore the zones that panels reserve; with 0
    // it would be moved clear of them and leave their strips uncovered.
    EXPECT_EQ(saver.exclusive_zone, -1);
    EXPECT_EQ(saver.keyboard, KeyboardInteractivity::kExclusive);
    EXPECT_TRUE(saver.takes_input);
}

TEST(WaylandPlacementTest, BackgroundFillsTheOutputUnderEveryWindowAndTakesNoInput) {
    const LayerPlacement background = PlacementFor(true);
    EXPECT_EQ(background.layer, Layer::kBackground);
    EXPECT_EQ(background.anchor, anchor::kAllEdges);
    EXPECT_EQ(background.exclusive_zone, -1);
    // Without this a click or key could go to the background.
    EXPECT_EQ(background.keyboard, KeyboardInteractivity::kNone);
    EXPECT_FALSE(background.takes_input);
}

}  // namespace
}  // namespace zelvane
