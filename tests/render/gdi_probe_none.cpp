// The probe for a platform that has none of its own yet: it observes nothing, so the tests
// that need it skip.
#include "tests/render/gdi_probe.h"

namespace zelvane::test {

std::optional<std::int32_t> LiveGdiObjects() {
    return std::nullopt;
}

bool FailGdiCreationAfter(std::int32_t) {
    return false;
}

bool ObserveSleeps(std::function<void(std::uint32_t)>) {
    return false;
}

}  // namespace zelvane::test
