// The screen saver's settings dialog: "Flame size" (the cell size, 1 to 8), OK and Cancel.
#pragma once

#include <windows.h>

namespace zelvane {

// Shows the dialog modal to `owner` (which may be null); OK stores the chosen size. Raises
// PlatformError when the dialog cannot be shown or the size cannot be stored.
void RunSettingsDialog(HWND owner);

}  // namespace zelvane
