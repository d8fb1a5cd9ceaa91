/*
 * Chooses between two fixed placements that differ in layer, keyboard and input; the screen's
 * state asks once, when it is constructed.
 */
#include "platform/idle_saver/wayland_placement.h"

namespace zelvane {

LayerPlacement PlacementFor(bool background) {
    if (background) {
        return LayerPlacement{Layer::kBackground, anchor::kAllEdges, -1,
                              KeyboardInteractivity::kNone, false};
    }
    return LayerPlacement{Layer::kOverlay, anchor::kAllEdges, -1, KeyboardInteractivity::kExclusive,
                          true};
}

}  // namespace zelvane
