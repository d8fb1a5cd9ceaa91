// Supplied by the application: the screen saver's window, the fire in cells of `cell_size` (1 to
// 8) pixels at 96 dpi, as many device pixels as the window's resolution gives them. Every saver
// entry makes its window here; the host then gives it its size and resolution.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime.h"

namespace zelvane {

std::unique_ptr<Window> CreateSaverWindow(std::int16_t cell_size);

}  // namespace zelvane
