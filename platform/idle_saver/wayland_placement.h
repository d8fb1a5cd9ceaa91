// Where the saver puts its layer surface on an output. The
// saver covers the output above every window and takes the keyboard so that the first key comes
// to it; a live wallpaper (--background) lies under every window and takes no input at all.
// Either way the surface fills the output (anchored to all four edges, asking no size of its own)
// and moves nothing aside (exclusive zone -1: not even the bars' zones).
#pragma once

#include <cstdint>

#include "platform/idle_saver/wayland_layer_shell.h"

namespace zelvane {

struct LayerPlacement {
    Layer layer;
    std::uint32_t anchor;
    std::int32_t exclusive_zone;
    KeyboardInteractivity keyboard;
    bool takes_input;  // false: an empty input region, and no seat bound
};

LayerPlacement PlacementFor(bool background);

}  // namespace zelvane
