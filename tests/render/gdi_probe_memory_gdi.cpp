// The probe over the project's graphics layer, which counts its objects and injects failures.
#include "platform/memory_gdi/memory_gdi.h"
#include "tests/render/gdi_probe.h"

namespace zelvane::test {

std::optional<std::int32_t> LiveGdiObjects() {
    return memory_gdi::LiveObjects();
}

bool FailGdiCreationAfter(std::int32_t successes) {
    memory_gdi::FailCreationAfter(successes);
    return true;
}

}  // namespace zelvane::test
