// What the tests can observe of the platform's graphics and kernel calls beyond the calls
// themselves: how many graphics objects are alive, a way to make a coming creation fail, and
// each Sleep. One probe per graphics layer (gdi_probe_<layer>.cpp), which the build requires; a
// test whose probe cannot observe something skips with a reason.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvane::test {

// Device contexts and bitmaps alive now; empty when the platform cannot tell.
std::optional<std::int32_t> LiveGdiObjects();

// Lets the next `successes` creations succeed and fails the one after; false when the platform
// cannot inject failures.
bool FailGdiCreationAfter(std::int32_t successes);

// Hands the milliseconds of each Sleep to `observer` in place of sleeping, until an empty
// function restores the sleep; false when the platform's Sleep cannot be observed.
bool ObserveSleeps(std::function<void(std::uint32_t)> observer);

}  // namespace zelvane::test
