// Device contexts: memory contexts that hold one selected bitmap, and surface contexts over a
// window's pixels. SelectObject and DeleteDC keep each bitmap's record of where it is selected.
#include <cstdint>

#include "platform/memory_gdi/gdi_state.h"
#include "platform/memory_gdi/memory_gdi.h"

// The layer's own state and helpers; the calls defined here are the global Win32 ones.
using namespace zelvane::memory_gdi;

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != nullptr) {
        ContextOf("CreateCompatibleDC", hdc);  // a reference context must at least be live
    }
    if (!CreationAllowed()) {
        return nullptr;
    }
    auto& state = TheState();
    const std::uintptr_t key = NewHandle();
    state.contexts[key].selected = state.default_bitmap;
    return reinterpret_cast<HDC>(key);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext& dc = ContextOf("SelectObject", hdc);
    if (dc.surface) {
        Misuse("SelectObject", "a surface context holds no bitmap of its own");
    }
    Bitmap& incoming = BitmapOf("SelectObject", h);
    const auto handle = static_cast<HBITMAP>(h);
    if (!incoming.stock && incoming.selected_into != nullptr && incoming.selected_into != hdc) {
        Misuse("SelectObject", "the bitmap is selected into another device context");
    }
    const HBITMAP previous = dc.selected;
    if (previous == handle) {
        return previous;
    }
    Bitmap& outgoing = BitmapOf("SelectObject", previous);
    if (!outgoing.stock) {
        outgoing.selected_into = nullptr;
    }
    if (!incoming.stock) {
        incoming.selected_into = hdc;
    }
    dc.selected = handle;
    return previous;
}

// Deleting a context leaves its bitmap alive and free to be selected elsewhere, as on Windows.
BOOL DeleteDC(HDC hdc) {
    DeviceContext& dc = ContextOf("DeleteDC", hdc);
    if (!dc.surface) {
        Bitmap& selected = BitmapOf("DeleteDC", dc.selected);
        if (!selected.stock) {
            selected.selected_into = nullptr;
        }
    }
    TheState().contexts.erase(zelvane::memory_gdi::Key(hdc));
    return 1;
}

namespace zelvane::memory_gdi {

HDC CreateSurfaceDC(void* pixels, std::int32_t width, std::int32_t height, std::int32_t pitch,
                    void (*presented)(void* context), void* context) {
    // 32-bit stores into the rows need a 4-byte aligned block and pitch.
    const bool aligned = reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 && pitch % 4 == 0;
    const bool usable =
        pixels != nullptr && width > 0 && height > 0 && aligned && pitch / 4 >= width;
    if (!usable || !CreationAllowed()) {
        return nullptr;
    }
    const std::uintptr_t key = NewHandle();
    DeviceContext& dc = TheState().contexts[key];
    dc.surface = true;
    dc.surface_raster = Raster{static_cast<std::byte*>(pixels), width, height, pitch, 32, true};
    dc.presented = presented;
    dc.presented_context = context;
    return reinterpret_cast<HDC>(key);
}

void ReceiveStretches(HDC hdc, void (*received)(void* context, const Stretch& stretch),
                      void* context) {
    DeviceContext& dc = ContextOf("ReceiveStretches", hdc);
    if (!dc.surface) {
        Misuse("ReceiveStretches", "only a surface context has an owner to show its stretches");
    }
    dc.received = received;
    dc.received_context = context;
}

void RetargetSurfaceDC(HDC hdc, void* pixels) {
    DeviceContext& dc = ContextOf("RetargetSurfaceDC", hdc);
    if (!dc.surface) {
        Misuse("RetargetSurfaceDC", "only a surface context draws into pixels owned elsewhere");
    }
    if (pixels == nullptr || reinterpret_cast<std::uintptr_t>(pixels) % 4 != 0) {
        Misuse("RetargetSurfaceDC", "the pixels are not a 4-byte aligned block");
    }
    dc.surface_raster.bits = static_cast<std::byte*>(pixels);
}

}  // namespace zelvane::memory_gdi
