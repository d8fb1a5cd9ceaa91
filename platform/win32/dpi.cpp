// The per-monitor calls arrived with Windows 10; they are looked up at run time, so that the
// program still starts on older systems, where the system resolution serves.
#include "platform/win32/dpi.h"

namespace zelvane {
namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// GetProcAddress hands back a generic function pointer; the detour through void(*)() is the
// one cast the compiler accepts between unrelated function types.
template <typename Call>
Call User32Call(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    FARPROC proc = GetProcAddress(user32, name);
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(proc));
}

UINT SystemDpi(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    const int dpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(hwnd, hdc);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND hwnd) {
    static const auto get_dpi_for_window = User32Call<GetDpiForWindowCall>("GetDpiForWindow");
    if (get_dpi_for_window != nullptr) {
        if (UINT dpi = get_dpi_for_window(hwnd); dpi != 0) {
            return dpi;
        }
    }
    return SystemDpi(hwnd);
}

SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style,
                         UINT dpi) {
    static const auto adjust_for_dpi =
        User32Call<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client_width, client_height};
    if (adjust_for_dpi != nullptr) {
        adjust_for_dpi(&rect, style, FALSE, ex_style, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, ex_style);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace zelvane
