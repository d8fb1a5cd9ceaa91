// The probe over the system's own graphics interface: it counts the process's graphics objects
// with GetGuiResources where that call counts at all (Wine answers 0 always), and can neither
// make a creation fail nor see a Sleep, so the tests that need those skip.
#include <windows.h>

#include "tests/render/gdi_probe.h"

namespace zelvane::test {
namespace {

std::int32_t GdiObjects() {
    return static_cast<std::int32_t>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}

// Whether the count follows the creation and deletion of one device context.
bool CountsObjects() {
    const std::int32_t before = GdiObjects();
    HDC hdc = CreateCompatibleDC(nullptr);
    const std::int32_t with_one = GdiObjects();
    DeleteDC(hdc);
    return hdc != nullptr && with_one == before + 1 && GdiObjects() == before;
}

}  // namespace

std::optional<std::int32_t> LiveGdiObjects() {
    static const bool counts = CountsObjects();
    if (!counts) {
        return std::nullopt;
    }
    return GdiObjects();
}

bool FailGdiCreationAfter(std::int32_t) {
    return false;
}

bool ObserveSleeps(std::function<void(std::uint32_t)>) {
    return false;
}

}  // namespace zelvane::test
