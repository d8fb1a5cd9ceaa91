// The frame delay in a browser: the program's stack is put aside (Asyncify) and the browser runs
// the page, its events and its painting, until the timer brings the program back.
#include <emscripten/emscripten.h>

#include "platform/backend.h"

namespace zelvane {

void SuspendFor(std::uint32_t milliseconds) {
    emscripten_sleep(milliseconds);
}

}  // namespace zelvane
