// The common enlargements, 2 to 8, as constants known at compile time: a row loop over blocks of
// a constant size unrolls into straight stores or a fixed set of permutes.
#pragma once

#include <cstdint>
#include <type_traits>

namespace zelvane::memory_gdi {

template <std::int64_t kScale>
using FixedScale = std::integral_constant<std::int64_t, kScale>;

// fixed(FixedScale<scale>{}) for a scale of 2 to 8, otherwise other(); the result of the one
// called.
template <class Fixed, class Other>
auto WithFixedScale(std::int64_t scale, Fixed&& fixed, Other&& other) {
    switch (scale) {
        case 2:
            return fixed(FixedScale<2>{});
        case 3:
            return fixed(FixedScale<3>{});
        case 4:
            return fixed(FixedScale<4>{});
        case 5:
            return fixed(FixedScale<5>{});
        case 6:
            return fixed(FixedScale<6>{});
        case 7:
            return fixed(FixedScale<7>{});
        case 8:
            return fixed(FixedScale<8>{});
        default:
            return other();
    }
}

}  // namespace zelvane::memory_gdi
