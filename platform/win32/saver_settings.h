// The screen saver's one setting, stored per user in the registry:
// HKCU\Software\Zelvane\Screen Saver, value CellSize (REG_DWORD).
#pragma once

#include <cstdint>

namespace zelvane {

// The stored cell size, or the default when the value is missing or unusable
// (app/saver/cell_size.h).
std::int16_t ReadCellSize();

// Stores `cell_size`; raises PlatformError, naming the cause, when the registry refuses it.
void StoreCellSize(std::int16_t cell_size);

}  // namespace zelvane
