// What the tests can observe of the platform's graphics objects beyond the calls themselves:
// how many are alive, and a way to make a coming creation fail. One probe per platform
// (gdi_probe_<platform>.cpp); a test whose probe cannot observe something skips with a reason.
#pragma once

#include <cstdint>
#include <optional>

namespace zelvane::test {

// Device contexts and bitmaps alive now; empty when the platform cannot tell.
std::optional<std::int32_t> LiveGdiObjects();

// Lets the next `successes` creations succeed and fails the one after; false when the platform
// cannot inject failures.
bool FailGdiCreationAfter(std::int32_t successes);

}  // namespace zelvane::test
