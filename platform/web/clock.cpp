// The clock seed for the fire's random generator: the page's clock in nanoseconds, nudged forward
// when two calls fall on the same tick, so that every call gives a new seed.
#include <cstdint>

#include "platform/runtime.h"
#include "platform/web/page.h"

namespace zelvane {

std::uint64_t ClockSeed() {
    static std::uint64_t last = 0;
    auto seed = static_cast<std::uint64_t>(zelvane_page_clock() * 1e6);
    if (seed <= last) {
        seed = last + 1;
    }
    last = seed;
    return seed;
}

}  // namespace zelvane
