// The Linux runtime's window host on the real display: Load before the window shows, Activate
// once however often the window is exposed, and a close that runs Unload and takes the window
// away, even from inside Activate's own event pumps. And the pump without SDL: only the hook.
#include "platform/sdl/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/runtime.h"
#include "tests/e2e/client_size.h"

namespace zelvane {
namespace {

using Clock = std::chrono::steady_clock;

// Notes the handlers' calls; with `pump_in_activate` its Activate pumps until unloaded, as the
// fire does.
class Recorder : public Window {
public:
    explicit Recorder(bool pump_in_activate = false)
        : Window("Zelvane host test", 6015, 1680), pump_in_activate_(pump_in_activate) {}
    void Load() override { calls += "L"; }
    void Activate() override {
        calls += "A";
        if (pump_in_activate_) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            while (calls.back() != 'U') {
                DeliverPendingEvents();
            }
            calls += "r";  // Activate returns
        }
    }
    void Unload() override { calls += "U"; }
    std::string calls;

private:
    bool pump_in_activate_;
};

class WindowHostOnDisplay : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static bool PumpUntil(const std::function<bool()>& done) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < deadline) {
            DeliverPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    static void Push(std::uint8_t window_event) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = window_event;
        event.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowHostOnDisplay, LoadsWithItsDeviceContextAndSizeThenActivatesOnce) {
    Recorder window;
    WindowHost host(window);
    EXPECT_EQ(window.calls, "L");
    EXPECT_NE(window.Hdc(), nullptr);
    // 6015 x 1680 twips at the desktop's resolution: 401 x 112 pixels at 96 dpi.
    const auto [width, height] = e2e::ExpectedClientSize();
    EXPECT_EQ(window.ClientWidth(), static_cast<float>(width));
    EXPECT_EQ(window.ClientHeight(), static_cast<float>(height));
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    // Coming back to the window, or having it uncovered, is no new activation.
    for (int i = 0; i < 3; ++i) {
        Push(SDL_WINDOWEVENT_EXPOSED);
        Push(SDL_WINDOWEVENT_FOCUS_GAINED);
        DeliverPendingEvents();
    }
    EXPECT_EQ(window.calls, "LA");
    EXPECT_TRUE(host.IsOpen());
}

// A Load that throws takes the window with it, and leaves no host open for the pump to hand
// events to: with the sanitizers, any event delivered to the host that has gone shows.
TEST_F(WindowHostOnDisplay, ALoadThatThrowsLeavesNoWindowBehind) {
    class FailingLoad : public Window {
    public:
        FailingLoad() : Window("Zelvane host test", 6015, 1680) {}
        void Load() override { throw std::runtime_error("Load failed"); }
    };
    FailingLoad window;
    EXPECT_THROW([&] { WindowHost host(window); }(), std::runtime_error);
    EXPECT_EQ(SDL_GetWindowFromID(1), nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    DeliverPendingEvents();
    EXPECT_TRUE(WindowHost::InputWaiting()) << "no window is open, so only SDL knows";
}

TEST_F(WindowHostOnDisplay, CloseRunsUnloadOnceAndTakesTheWindowAway) {
    Recorder window;
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    Push(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    DeliverPendingEvents();
    EXPECT_EQ(window.calls, "LAU");
    EXPECT_FALSE(host.IsOpen());
    EXPECT_EQ(window.Hdc(), nullptr);
    EXPECT_EQ(SDL_GetWindowFromID(1), nullptr);
}

TEST_F(WindowHostOnDisplay, CloseFromInsideActivatesPumpEndsIt) {
    Recorder window(/*pump_in_activate=*/true);
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return !host.IsOpen(); })) << window.calls;
    EXPECT_EQ(window.calls, "LAUr");
    EXPECT_EQ(window.Hdc(), nullptr);
}

TEST(PumpWithoutDisplay, RunsOnlyTheHookWhichMayRemoveItself) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    int runs = 0;
    SetPumpHook([&] {
        ++runs;
        SetPumpHook({});
    });
    DeliverPendingEvents();
    DeliverPendingEvents();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace zelvane
