#include "platform/win32/host_window.h"

#include "platform/win32/last_error.h"

namespace zelvane {

void RegisterHostClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* class_name,
                       HICON icon, HICON small_icon, HCURSOR cursor, const char* failure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = icon;
    window_class.hIconSm = small_icon;
    window_class.hCursor = cursor;
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = class_name;
    SetLastError(ERROR_SUCCESS);
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError(failure);
    }
}

}  // namespace zelvane
