// No wide form of the heat rule in this build: ApplyHeatRule's own loop does every cell.
#include "sim/heat_rule_wide.h"

namespace zelvane {

std::size_t ApplyHeatRuleWide(const std::uint8_t*, const std::uint32_t*, std::uint8_t*, std::size_t,
                              std::uint32_t&) {
    return 0;
}

}  // namespace zelvane
