// The host contract suite: what every backend's window host is held to (platform/backend.h,
// item 6), on the backend's real display. Load runs before the window shows, with its device
// context and client size; Activate runs once, from the event loop, however often the window is
// shown again; a close runs Unload once and takes the window away, even from inside Activate's
// own pumps; a Load that throws leaves no window; a handler's error comes out of the pump; the
// pump's hook runs after the pending events. Each backend's tests instantiate it once, with a
// driver that says how to act on its windows:
//
//   struct Driver {
//       using Host = ...;                   // the backend's window host
//       static void Start();                // what the host needs before a window (may ASSERT)
//       static void Stop();
//       static void Close();                // the user closes the window, as its close control
//       static void ShowAgain();            // the window comes back: restored, exposed, focused
//       static bool WindowOnScreen();       // the host's native window exists
//       static std::pair<int, int> ExpectedClientSize();  // 6015 x 1680 twips, in pixels
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, HostContract, Driver);
//
// Include it in one file of a test program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "base/runtime_error.h"
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/runtime.h"

namespace zelvane::host_contract {

using Clock = std::chrono::steady_clock;

// Notes the handlers' calls. `load`, `activate` and `unload` run inside the handlers when set;
// "r" notes that an Activate with work of its own has returned.
class Recorder : public Window {
public:
    Recorder() : Window("Zelvane host test", 6015, 1680) {}
    void Load() override {
        calls += "L";
        if (load) {
            load();
        }
    }
    void Activate() override {
        calls += "A";
        if (activate) {
            activate();
            calls += "r";
        }
    }
    void Unload() override {
        calls += "U";
        if (unload) {
            unload();
        }
    }
    std::string calls;
    std::function<void()> load;
    std::function<void()> activate;
    std::function<void()> unload;
};

// Pumps, with the frame delay's Sleep in between (on a page that is the browser's turn), until
// `done` or ten seconds have passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) {
        DeliverPendingEvents();
        Sleep(2);
    }
    return done();
}

// Pumps for `duration`, so that whatever the system sends late arrives.
inline void PumpFor(std::chrono::milliseconds duration) {
    const Clock::time_point end = Clock::now() + duration;
    PumpUntil([&] { return Clock::now() >= end; });
}

// One pump that reads the system: the pumps ask at most once a millisecond (read_throttle.h),
// so one right after another may leave what was just sent where it is.
inline void DeliverNow() {
    Sleep(2);
    DeliverPendingEvents();
}

template <class Driver>
class HostContract : public testing::Test {
protected:
    static_assert(WindowHostContract<typename Driver::Host>,
                  "the window host must fit platform/backend.h, item 6");

    void SetUp() override { Driver::Start(); }
    void TearDown() override { Driver::Stop(); }
};

TYPED_TEST_SUITE_P(HostContract);

TYPED_TEST_P(HostContract, LoadsWithItsDeviceContextAndClientSizeBeforeActivating) {
    Recorder window;
    bool bound_in_load = false;
    window.load = [&] { bound_in_load = window.Hdc() != nullptr && window.ClientWidth() > 0; };
    typename TypeParam::Host host(window);
    EXPECT_EQ(window.calls, "L") << "Activate comes from the event loop, not the constructor";
    EXPECT_TRUE(bound_in_load) << "Load sees the device context and the size";
    EXPECT_TRUE(host.IsOpen());
    EXPECT_TRUE(TypeParam::WindowOnScreen());
    EXPECT_NE(window.Hdc(), nullptr);
    const auto [width, height] = TypeParam::ExpectedClientSize();
    EXPECT_EQ(window.ClientWidth(), static_cast<float>(width));
    EXPECT_EQ(window.ClientHeight(), static_cast<float>(height));
}

// Coming back to the window, or having it uncovered, is no new activation.
TYPED_TEST_P(HostContract, ActivatesOnceFromTheEventLoopHoweverOftenItIsShown) {
    Recorder window;
    typename TypeParam::Host host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    for (int i = 0; i < 3; ++i) {
        TypeParam::ShowAgain();
        PumpFor(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(window.calls, "LA");
    EXPECT_TRUE(host.IsOpen());
}

// Shown again while Activate still runs and pumps: a second Activate there would nest a second
// animation inside the first.
TYPED_TEST_P(HostContract, ActivatesOnceWhenShownAgainWhileActivateRuns) {
    Recorder window;
    int runs = 0;
    window.activate = [&] {
        ++runs;
        TypeParam::ShowAgain();
        PumpFor(std::chrono::milliseconds(50));
    };
    typename TypeParam::Host host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LAr"; })) << window.calls;
    TypeParam::ShowAgain();
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(window.calls, "LAr");
    EXPECT_EQ(runs, 1);
}

// A Load that throws takes the window with it: nothing is left on the screen, and no later
// event reaches the host that has gone (with the sanitizers, a delivery to it shows).
TYPED_TEST_P(HostContract, ALoadThatThrowsLeavesNoWindowBehind) {
    Recorder window;
    window.load = [] { throw RuntimeError("Arithmetic overflow"); };
    EXPECT_THROW([&] { typename TypeParam::Host host(window); }(), RuntimeError);
    EXPECT_EQ(window.calls, "L");
    EXPECT_FALSE(TypeParam::WindowOnScreen());
    TypeParam::Close();
    DeliverNow();
    EXPECT_EQ(window.calls, "L");
}

// Closed twice before the pump reads either: Unload once.
TYPED_TEST_P(HostContract, CloseRunsUnloadOnceAndTakesTheWindowAway) {
    Recorder window;
    typename TypeParam::Host host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    TypeParam::Close();
    TypeParam::Close();
    DeliverNow();
    EXPECT_EQ(window.calls, "LAU");
    EXPECT_FALSE(host.IsOpen());
    EXPECT_FALSE(TypeParam::WindowOnScreen());
    EXPECT_EQ(window.Hdc(), nullptr);
}

// As the fire's frame loop meets it: Activate pumps until the close has run Unload.
TYPED_TEST_P(HostContract, CloseFromInsideActivatesPumpEndsIt) {
    Recorder window;
    window.activate = [&] {
        TypeParam::Close();
        while (window.calls.back() != 'U') {
            DeliverPendingEvents();
        }
    };
    typename TypeParam::Host host(window);
    ASSERT_TRUE(PumpUntil([&] { return !host.IsOpen(); })) << window.calls;
    EXPECT_EQ(window.calls, "LAUr");
    EXPECT_EQ(window.Hdc(), nullptr);
    EXPECT_FALSE(TypeParam::WindowOnScreen());
}

// The error leaves Unload inside the pump that Activate runs, crosses Activate, and reaches the
// caller of the pump that delivered Activate.
TYPED_TEST_P(HostContract, ARunTimeErrorInAHandlerComesOutOfThePump) {
    Recorder window;
    window.unload = [] { throw RuntimeError("Arithmetic overflow"); };
    window.activate = [&] {
        TypeParam::Close();
        PumpUntil([] { return false; });
    };
    typename TypeParam::Host host(window);
    bool raised = false;
    try {
        PumpUntil([] { return false; });
    } catch (const RuntimeError& error) {
        raised = true;
        EXPECT_STREQ(error.what(), "Arithmetic overflow");
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(window.calls, "LAU");
    DeliverNow();  // nothing is left held
    EXPECT_EQ(window.calls, "LAU");
}

// The hook sees what the pump delivered (here the close's Unload), and may remove itself.
TYPED_TEST_P(HostContract, PumpRunsTheHookAfterThePendingEventsAndLetsItRemoveItself) {
    Recorder window;
    typename TypeParam::Host host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    std::string seen;
    int runs = 0;
    SetPumpHook([&] {
        ++runs;
        seen = window.calls;
        SetPumpHook({});
    });
    TypeParam::Close();
    DeliverNow();
    DeliverPendingEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "LAU");
}

REGISTER_TYPED_TEST_SUITE_P(HostContract, LoadsWithItsDeviceContextAndClientSizeBeforeActivating,
                            ActivatesOnceFromTheEventLoopHoweverOftenItIsShown,
                            ActivatesOnceWhenShownAgainWhileActivateRuns,
                            ALoadThatThrowsLeavesNoWindowBehind,
                            CloseRunsUnloadOnceAndTakesTheWindowAway,
                            CloseFromInsideActivatesPumpEndsIt,
                            ARunTimeErrorInAHandlerComesOutOfThePump,
                            PumpRunsTheHookAfterThePendingEventsAndLetsItRemoveItself);

}  // namespace zelvane::host_contract
