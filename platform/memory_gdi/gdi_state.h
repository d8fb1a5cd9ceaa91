// The project's graphics layer's one state: a table of live device contexts and bitmaps keyed by
// handle, the default bitmap, and the fault injection that tests use. Handles are serial numbers
// that are never reused, so a deleted or foreign handle is always caught.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/memory_gdi/gdi_api.h"
#include "platform/memory_gdi/memory_gdi.h"

namespace zelvane::memory_gdi {

// Rows of pixels as the blitter sees them, whoever owns them.
struct Raster {
    std::byte* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::ptrdiff_t stride = 0;
    std::int32_t bits_per_pixel = 0;
    bool top_down = true;

    // Picture row y (0 = top), wherever the storage order puts it.
    std::byte* Row(std::int32_t y) const {
        const std::ptrdiff_t memory_row = top_down ? y : height - 1 - y;
        return bits + memory_row * stride;
    }
};

struct FreeBlock {
    void operator()(std::byte* block) const { std::free(block); }
};

struct Bitmap {
    Raster raster;
    std::unique_ptr<std::byte, FreeBlock> block;
    // The colour table as the 32-bit pixels it yields: bytes B, G, R, 0.
    std::array<std::uint32_t, 256> colours{};
    HDC selected_into = nullptr;
    bool stock = false;  // the default bitmap: shared, never deleted, not counted
};

struct DeviceContext {
    HBITMAP selected = nullptr;  // memory contexts only
    bool surface = false;        // a context over pixels owned elsewhere
    Raster surface_raster;
    void (*presented)(void* context) = nullptr;
    void* presented_context = nullptr;
    void (*received)(void* context, const Stretch& stretch) = nullptr;  // surfaces only
    void* received_context = nullptr;
    int stretch_mode = BLACKONWHITE;  // as every context starts on Windows
};

struct State {
    std::unordered_map<std::uintptr_t, DeviceContext> contexts;
    std::unordered_map<std::uintptr_t, Bitmap> bitmaps;
    std::uintptr_t next_handle = 0x1000;
    HBITMAP default_bitmap = nullptr;
    std::int32_t creations_until_failure = -1;  // negative: no failure armed
    bool memory_refused = false;  // a section's pixels could not be allocated (TakeMemoryRefusal)
};

State& TheState();

// A use outside what the layer supports: reported on stderr, then the program aborts.
[[noreturn]] void Misuse(const char* call, const char* what);

// Consumes one creation; false when an injected failure is due.
bool CreationAllowed();

std::uintptr_t NewHandle();
inline std::uintptr_t Key(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// The object behind a handle; a handle that names no live object of that kind is a misuse.
DeviceContext& ContextOf(const char* call, HDC hdc);
Bitmap& BitmapOf(const char* call, HGDIOBJ handle);

// The pixels that drawing into or out of a context reaches.
const Raster& RasterOf(const char* call, HDC hdc);

// After a blit into a surface context, tells the surface's owner, which puts the frame on screen.
void TellOwner(const char* call, HDC hdc);

// The colour of a table entry as a 32-bit pixel, bytes B, G, R, 0 in memory.
std::uint32_t PixelOf(const RGBQUAD& colour);

}  // namespace zelvane::memory_gdi
