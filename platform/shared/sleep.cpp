// Sleep for the backends over the project's graphics layer, the same for each of them: a test's
// sleep hook takes the delay when one is set (memory_gdi.h), and the backend's SuspendFor waits
// otherwise, so that no backend can leave the hook out.
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/memory_gdi/memory_gdi.h"

void Sleep(DWORD dwMilliseconds) {
    if (zelvane::memory_gdi::RunSleepHook(dwMilliseconds)) {
        return;
    }
    zelvane::SuspendFor(dwMilliseconds);
}
