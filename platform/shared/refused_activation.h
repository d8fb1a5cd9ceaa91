// Activate on the project's graphics layer. The fire gives up quietly when its frame's memory is
// refused, and its target would stay empty and silent for good; the host learns of the refusal
// here and tells the user that memory ran out instead.
#pragma once

#include "platform/memory_gdi/memory_gdi.h"
#include "platform/runtime.h"

namespace zelvane {

// Runs `window`'s Activate; whether a frame's memory was refused while it ran.
inline bool ActivateRefused(Window& window) {
    memory_gdi::TakeMemoryRefusal();
    window.Activate();
    return memory_gdi::TakeMemoryRefusal();
}

}  // namespace zelvane
