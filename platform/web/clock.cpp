// The clock that seeds the fire: the page's clock in nanoseconds.
#include <cstdint>

#include "platform/backend.h"
#include "platform/web/page.h"

namespace zelvane {

std::uint64_t ReadSystemClock() {
    return static_cast<std::uint64_t>(zelvane_page_clock() * 1e6);
}

}  // namespace zelvane
