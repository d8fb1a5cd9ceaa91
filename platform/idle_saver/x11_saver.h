// zelvane-saver on X11: an override-redirect window over each monitor RandR reports (one over
// the screen where it reports none), raised above every window, the fire on each in a child
// process of its own (screen_children.h), and the pointer and keyboard grabbed by the parent so
// that the first touch reaches it; with --background, the fire on the root window.
#pragma once

#include <optional>

#include "platform/idle_saver/saver_options.h"

namespace zelvane {

// The saver on the X server DISPLAY names; its exit status, or none when no server answers
// there (DISPLAY unset, or nobody listening).
std::optional<int> RunOnX11(const SaverOptions& options);

}  // namespace zelvane
