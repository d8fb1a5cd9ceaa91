// The client area the window should have on the desktop a test runs on: its twips at the
// desktop's resolution, as tests/e2e/desktop.sh sets up the desktop and says in
// ZELVANE_E2E_CLIENT_SIZE (WIDTHxHEIGHT); 401 x 112 at 96 dpi when it says nothing.
#pragma once

#include <utility>

namespace zelvane::e2e {

// Throws std::invalid_argument when the variable is set but no WIDTHxHEIGHT.
std::pair<int, int> ExpectedClientSize();

}  // namespace zelvane::e2e
