// What the render tests install around a run of the renderer, each for one test and removed
// however the test ends: a pump hook (to act from inside the event pump, as the window does), a
// known clock for the seed, and an observer of the frame delay's Sleep.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/runtime.h"
#include "tests/render/gdi_probe.h"

namespace zelvane::test {

class PumpHook {
public:
    explicit PumpHook(std::function<void()> hook) { SetPumpHook(std::move(hook)); }
    ~PumpHook() { SetPumpHook({}); }
    PumpHook(const PumpHook&) = delete;
    PumpHook& operator=(const PumpHook&) = delete;
};

// ClockSeed reads `reading` instead of the system's clock, with no seed given before.
class KnownClock {
public:
    explicit KnownClock(std::function<std::uint64_t()> reading) {
        SetClockReading(std::move(reading));
    }
    ~KnownClock() { SetClockReading({}); }
    KnownClock(const KnownClock&) = delete;
    KnownClock& operator=(const KnownClock&) = delete;
};

// Each Sleep goes to `observer` instead of sleeping, where the platform's probe allows it.
class SleepObserver {
public:
    explicit SleepObserver(std::function<void(std::uint32_t)> observer)
        : observing_(ObserveSleeps(std::move(observer))) {}
    ~SleepObserver() {
        if (observing_) {
            ObserveSleeps({});
        }
    }
    SleepObserver(const SleepObserver&) = delete;
    SleepObserver& operator=(const SleepObserver&) = delete;

    bool Observing() const { return observing_; }

private:
    bool observing_;
};

}  // namespace zelvane::test
