// The display resolution a window is shown at, and the window size that gives its client area
// a length in twips at that resolution.
#pragma once

#include <windows.h>

namespace zelvane {

// Dots per inch of the monitor the window is on (per-monitor aware), or of the system.
UINT WindowDpi(HWND hwnd);

// The outer size of a window of `style` whose client area is `client_width` x `client_height`.
SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style,
                         UINT dpi);

}  // namespace zelvane
