// The Linux runtime's window host on the real display (X11 or Wayland), held to the host
// contract suite; and what is SDL's own: a quit ends the window as a close does, and the pump
// without SDL's video delivers nothing but still runs the hook.
#include "platform/linux/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/runtime.h"
#include "tests/e2e/client_size.h"
#include "tests/platform/host_contract.h"
#include "tests/platform/linux/video_session.h"

namespace zelvane::host_contract {
namespace {

// Each test starts SDL's video afresh, so its one window is window 1.
void PushWindowEvent(std::uint8_t window_event) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = window_event;
    event.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

struct SdlDriver {
    using Host = WindowHost;
    static void Start() { video_session::Start(); }
    static void Stop() { video_session::Stop(); }
    static void Close() { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }
    static void ShowAgain() {
        PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    static bool WindowOnScreen() { return SDL_GetWindowFromID(1) != nullptr; }
    // At the desktop's resolution: 401 x 112 pixels at 96 dpi.
    static std::pair<int, int> ExpectedClientSize() { return e2e::ExpectedClientSize(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sdl, HostContract, SdlDriver);

class SdlHost : public testing::Test {
protected:
    void SetUp() override { SdlDriver::Start(); }
    void TearDown() override { SdlDriver::Stop(); }
};

// SDL's quit (the last window closed, the session ending) is a close too, inside Activate's
// pump as anywhere.
TEST_F(SdlHost, AQuitFromInsideActivatesPumpEndsIt) {
    Recorder window;
    window.activate = [&] {
        PushQuit();
        while (window.calls.back() != 'U') {
            DeliverPendingEvents();
        }
    };
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return !host.IsOpen(); })) << window.calls;
    EXPECT_EQ(window.calls, "LAUr");
    EXPECT_EQ(window.Hdc(), nullptr);
    EXPECT_FALSE(SdlDriver::WindowOnScreen());
}

// With no window open the pump cannot ask the window whether the display has sent anything, so
// it leaves that to SDL; a quit that finds no host is dropped.
TEST_F(SdlHost, WithNoWindowOpenOnlySdlKnowsWhetherInputWaits) {
    Recorder window;
    window.load = [] { throw RuntimeError("Arithmetic overflow"); };
    EXPECT_THROW([&] { WindowHost host(window); }(), RuntimeError);
    EXPECT_TRUE(WindowHost::InputWaiting());
    PushQuit();
    DeliverNow();
    EXPECT_EQ(window.calls, "L");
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
}  // namespace zelvane::host_contract
