// The probe over the native graphics layer, which counts its objects and injects failures.
#include "platform/posix/native_gdi.h"
#include "tests/render/gdi_probe.h"

namespace zelvane::test {

std::optional<std::int32_t> LiveGdiObjects() {
    return native_gdi::LiveObjects();
}

bool FailGdiCreationAfter(std::int32_t successes) {
    native_gdi::FailCreationAfter(successes);
    return true;
}

}  // namespace zelvane::test
