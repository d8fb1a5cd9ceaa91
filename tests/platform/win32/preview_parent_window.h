// The little monitor of the Screen Saver settings, 152 x 112 pixels, as a window of the test's
// own for the saver's preview to sit in: white, so that what is not the saver's shows. The one
// window class of the saver test and of zelvane_preview_parent.
#pragma once

#include <windows.h>

namespace zelvane::test {

inline constexpr int kPreviewWidth = 152;
inline constexpr int kPreviewHeight = 112;

// A visible popup at (40, 40); null when it cannot be made.
inline HWND MakePreviewParent() {
    WNDCLASSW parent_class{};
    parent_class.lpfnWndProc = DefWindowProcW;
    parent_class.hInstance = GetModuleHandleW(nullptr);
    parent_class.lpszClassName = L"Zelvane preview parent";
    parent_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&parent_class);
    return CreateWindowExW(0, parent_class.lpszClassName, L"Preview", WS_POPUP | WS_VISIBLE, 40, 40,
                           kPreviewWidth, kPreviewHeight, nullptr, nullptr, parent_class.hInstance,
                           nullptr);
}

}  // namespace zelvane::test
