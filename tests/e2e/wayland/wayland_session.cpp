// Waiting on the protocol log.
#include "tests/e2e/wayland/wayland_session.h"

#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/picture.h"

namespace zelvane::e2e {
namespace {

// More than half the row has to be bright yellow: of 101 pixels, 50 are too few and 51 enough.
bool MostlyYellow(const Picture& picture, int row) {
    int yellow = 0;
    for (int x = 0; x < picture.width; ++x) {
        yellow += IsBrightYellow(picture.At(x, row)) ? 1 : 0;
    }
    return yellow > picture.width / 2;
}

}  // namespace

bool WaitForBuffers(const Program& program, int count, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // The log is read before the clock, so a count already reached succeeds even with a timeout of
    // zero.
    while (LogOf(program).BuffersAttached() < count) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::optional<View> WaitForFireOnScreen(SwayWatch& watch, pid_t pid, Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // Asked anew each round, so that the capture follows a window sway has since moved or
        // resized.
        std::optional<View> view = watch.WaitForView(kCaption, pid, timeout);
        if (!view) {
            return std::nullopt;
        }
        if (std::optional<Picture> picture = watch.Capture(*view)) {
            // At a height of 200 this tries rows 199, 198 and 197; a failed capture or no yellow
            // row leads to another round.
            for (int row = picture->height - 1; row >= picture->height - 3; --row) {
                if (MostlyYellow(*picture, row)) {
                    return view;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace zelvane::e2e
