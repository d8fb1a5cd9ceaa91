// Waiting on the protocol log.
#include "tests/e2e/wayland/wayland_session.h"

#include <thread>

namespace zelvane::e2e {

bool WaitForBuffers(const Program& program, int count, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (LogOf(program).BuffersAttached() < count) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace zelvane::e2e
