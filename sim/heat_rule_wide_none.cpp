// No wide form of the heat rule in this build: ApplyHeatRule's own loop does every cell.
#include "sim/heat_rule_wide.h"

namespace zelvane {

WideHeatRuleRow ApplyHeatRuleWide(const std::uint8_t*, const std::uint32_t*, std::uint8_t*,
                                  std::size_t) {
    return {0, false};
}

}  // namespace zelvane
