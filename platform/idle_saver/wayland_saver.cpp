// Until the Wayland host is written, no compositor is ever found: the saver goes on to X11.
#include "platform/idle_saver/wayland_saver.h"

namespace zelvane {

std::optional<int> RunOnWayland(const SaverOptions&) {
    return std::nullopt;
}

}  // namespace zelvane
