// The object table, handle checks, live count and fault injection of the project's graphics layer.
#include "platform/memory_gdi/gdi_state.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/memory_gdi/memory_gdi.h"

namespace zelvane::memory_gdi {
namespace {

// Every memory context starts with this 1 x 1 monochrome bitmap selected, as on Windows, so
// that SelectObject always has a previous bitmap to hand back.
HBITMAP MakeDefaultBitmap(State& state) {
    // Taken from the state passed in, not through NewHandle: TheState is still building its static
    // here, and calling it again would re-enter that initialisation.
    const std::uintptr_t key = state.next_handle++;
    Bitmap& bitmap = state.bitmaps[key];
    // One 1-bit pixel, padded to a 32-bit word, needs four bytes; calloc matches the std::free in
    // FreeBlock.
    bitmap.block.reset(static_cast<std::byte*>(std::calloc(1, 4)));
    bitmap.raster = Raster{bitmap.block.get(), 1, 1, 4, 1, false};
    bitmap.stock = true;
    return reinterpret_cast<HBITMAP>(key);
}

}  // namespace

State& TheState() {
    static State state = [] {
        State fresh;
        fresh.default_bitmap = MakeDefaultBitmap(fresh);
        return fresh;
    }();
    return state;
}

void Misuse(const char* call, const char* what) {
    std::fprintf(stderr, "zelvane graphics layer: %s: %s\n", call, what);
    std::fflush(stderr);
    std::abort();
}

// The counter holds the successes still allowed. After FailCreationAfter(2), two calls return
// true, the third returns false and disarms it, and later calls succeed again.
bool CreationAllowed() {
    State& state = TheState();
    if (state.creations_until_failure < 0) {
        return true;
    }
    if (state.creations_until_failure == 0) {
        state.creations_until_failure = -1;
        return false;
    }
    --state.creations_until_failure;
    return true;
}

std::uintptr_t NewHandle() {
    return TheState().next_handle++;
}

// Numbering starts at 0x1000, so a null handle has key 0, finds nothing and aborts.
DeviceContext& ContextOf(const char* call, HDC hdc) {
    auto& contexts = TheState().contexts;
    const auto found = contexts.find(Key(hdc));
    if (found == contexts.end()) {
        Misuse(call, "not a live device context");
    }
    return found->second;
}

Bitmap& BitmapOf(const char* call, HGDIOBJ handle) {
    auto& bitmaps = TheState().bitmaps;
    const auto found = bitmaps.find(Key(handle));
    if (found == bitmaps.end()) {
        Misuse(call, "not a live bitmap");
    }
    return found->second;
}

const Raster& RasterOf(const char* call, HDC hdc) {
    const DeviceContext& dc = ContextOf(call, hdc);
    // The surface test comes first because a surface has no selected bitmap, and BitmapOf would
    // abort on its null handle.
    return dc.surface ? dc.surface_raster : BitmapOf(call, dc.selected).raster;
}

void TellOwner(const char* call, HDC hdc) {
    const DeviceContext& dc = ContextOf(call, hdc);
    if (dc.presented != nullptr) {
        dc.presented(dc.presented_context);
    }
}

std::uint32_t PixelOf(const RGBQUAD& colour) {
    // The caller's reserved byte is dropped for 0: blue 0x11, green 0x22, red 0x33 reads as
    // 0x00332211 on x86.
    const RGBQUAD opaque{colour.rgbBlue, colour.rgbGreen, colour.rgbRed, 0};
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, &opaque, sizeof pixel);
    return pixel;
}

std::int32_t LiveObjects() {
    const State& state = TheState();
    // TheState creates the default bitmap and DeleteObject leaves it in place, so the subtraction
    // cannot wrap below zero.
    const std::size_t count = state.contexts.size() + state.bitmaps.size() - 1;  // not the default
    return static_cast<std::int32_t>(count);
}

bool TakeMemoryRefusal() {
    // Reading clears the flag, so one refusal is reported once.
    return std::exchange(TheState().memory_refused, false);
}

void FailCreationAfter(std::int32_t successes) {
    // Zero fails the very next creation; a negative count disarms.
    TheState().creations_until_failure = successes < 0 ? -1 : successes;
}

}  // namespace zelvane::memory_gdi
