// The frame delay in a browser: the program's stack is put aside (Asyncify) and the browser runs
// the page, its events and its painting, until the timer brings the program back; under reduced
// motion the page may keep it until the reader starts the fire (reduced_motion.h).
#include "platform/backend.h"
#include "platform/web/reduced_motion.h"

namespace zelvane {

void SuspendFor(std::uint32_t milliseconds) {
    zelvane_page_frame_sleep(milliseconds);
}

}  // namespace zelvane
