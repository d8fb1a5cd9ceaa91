// Windows wakes a sleeping thread on a tick of its timer, 15.6 ms apart unless a program asks
// for finer ones, so the frame's Sleep(100) would last up to 116 ms. Ticks of a millisecond for
// as long as a FineTimer lives; every program of the fire holds one while it runs.
#pragma once

#include <windows.h>
// After <windows.h>, which it needs, and which leaves it out for a lean build.
#include <timeapi.h>

namespace zelvane {

class FineTimer {
public:
    FineTimer() : granted_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimer() {
        if (granted_) {
            timeEndPeriod(1);
        }
    }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

private:
    bool granted_;
};

}  // namespace zelvane
