// zelvane-saver on Wayland: a layer surface over each output with the fire, one child process
// per output (screen_children.h); under every window with --background.
#pragma once

#include <optional>

#include "platform/idle_saver/saver_options.h"

namespace zelvane {

// The saver on the compositor WAYLAND_DISPLAY names; its exit status, or none when no
// compositor answers.
std::optional<int> RunOnWayland(const SaverOptions& options);

}  // namespace zelvane
