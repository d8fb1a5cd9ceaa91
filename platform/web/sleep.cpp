// The frame delay in a browser: the program's stack is put aside (Asyncify) and the browser runs
// the page, its events and its painting, until the timer brings the program back.
#include <emscripten/emscripten.h>

#include "platform/kernel.h"
#include "platform/memory_gdi/memory_gdi.h"

void Sleep(DWORD dwMilliseconds) {
    if (zelvane::memory_gdi::RunSleepHook(dwMilliseconds)) {
        return;
    }
    emscripten_sleep(dwMilliseconds);
}
