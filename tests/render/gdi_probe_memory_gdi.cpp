// The probe over the project's graphics layer, which counts its objects, injects failures and
// hands over its sleeps.
#include "platform/memory_gdi/memory_gdi.h"
#include "tests/render/gdi_probe.h"

#include <utility>

namespace zelvane::test {

std::optional<std::int32_t> LiveGdiObjects() {
    return memory_gdi::LiveObjects();
}

bool FailGdiCreationAfter(std::int32_t successes) {
    memory_gdi::FailCreationAfter(successes);
    return true;
}

bool ObserveSleeps(std::function<void(std::uint32_t)> observer) {
    memory_gdi::SetSleepHook(std::move(observer));
    return true;
}

}  // namespace zelvane::test
