// Extras of the project's graphics layer, beyond the Windows calls: a device context over pixels
// owned elsewhere (the window's surface), and the live-object count, fault injection and sleep
// hook that tests use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/memory_gdi/gdi_api.h"

namespace zelvane::memory_gdi {

// A device context over `height` rows of `width` 32-bit pixels at `pixels`, top-down, bytes
// B, G, R, X, `pitch` bytes from one row to the next. The pixels stay the caller's; after each
// BitBlt or StretchBlt into this context `presented(context)` runs, so the caller can put the
// frame on screen.
// DeleteDC frees the context. Null when the arguments are unusable or a failure was injected.
HDC CreateSurfaceDC(void* pixels, std::int32_t width, std::int32_t height, std::int32_t pitch,
                    void (*presented)(void* context), void* context);

// Moves surface context `hdc` onto other pixels of the same size and layout, for an owner that
// hands each frame to the screen in a buffer of its own and has the next one drawn in another.
// Pixels unusable as at creation, or a context that is no surface context, are a misuse.
void RetargetSurfaceDC(HDC hdc, void* pixels);

// A whole-factor StretchBlt into a surface context whose owner shows the enlargement itself (a
// page whose browser scales a picture for free): where the source rectangle goes, and its pixels.
struct Stretch {
    std::int32_t x = 0;  // the destination's top left in the surface's pixels, unclipped
    std::int32_t y = 0;
    std::int32_t scale = 1;  // each source pixel a scale x scale block there
    std::int32_t width = 0;  // the source rectangle, in source pixels
    std::int32_t height = 0;
    const std::byte* first_row = nullptr;    // its top left pixel
    std::ptrdiff_t stride = 0;               // from one of its rows to the one below
    std::int32_t bits_per_pixel = 0;         // 8 or 32 (B, G, R, X)
    const std::uint32_t* colours = nullptr;  // an 8-bit source's colour table (B, G, R, X)
};

// From now on, each StretchBlt into surface context `hdc` hands the owner `received(context,
// stretch)` in place of writing the surface's pixels and running its `presented`; every other
// drawing into it is unchanged. A context that is no surface context is a misuse.
void ReceiveStretches(HDC hdc, void (*received)(void* context, const Stretch& stretch),
                      void* context);

// Device contexts and bitmaps created and not yet deleted; the default bitmap is not counted.
std::int32_t LiveObjects();

// Whether a bitmap section has been refused since the last call because its pixels could not
// be allocated (as Windows does, CreateDIBSection then returns null and the renderer draws
// nothing); clears the record. Injected failures are no such refusal.
bool TakeMemoryRefusal();

// Lets the next `successes` creations (contexts and bitmap sections alike) succeed and makes
// the one after return null, once: 0 fails the next creation.
void FailCreationAfter(std::int32_t successes);

// Hands the milliseconds of every Sleep to `hook` in place of suspending the thread, until an
// empty function removes it: tests see each delay and its place among the other calls exactly,
// without waiting for it.
void SetSleepHook(std::function<void(DWORD)> hook);

// For the runtime's Sleep (platform/shared/sleep.cpp): hands `milliseconds` to the hook and returns
// true when one is set; false, and the runtime waits itself, when none is.
bool RunSleepHook(DWORD milliseconds);

}  // namespace zelvane::memory_gdi
