#include "platform/idle_saver/x11_saver.h"

namespace zelvane {

std::optional<int> RunOnX11(const SaverOptions&) {
    return std::nullopt;
}

}  // namespace zelvane
