// The Windows runtime's window host under the real window manager of the system (or Wine's):
// Load before the window shows, its own device context and a client area of 6015 x 1680 twips,
// Activate once, and a close that runs Unload and destroys the window, even from inside
// Activate's own pumps. A run-time error in a handler comes out of the pump that dispatched it;
// one in Load leaves no window behind.
#include "platform/win32/window_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/runtime.h"
#include "sim/runtime_error.h"

namespace zelvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kCaption = L"Zelvane host test";

// Notes the handlers' calls. `load`, `activate` and `unload` run inside the handlers when set.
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
            calls += "r";  // Activate returns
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

HWND FindHostWindow() {
    return FindWindowW(L"Zelvane", kCaption);
}

bool PumpUntil(const std::function<bool()>& done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) {
        DeliverPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The pump reads the queue at most once a millisecond: one called right after another may leave
// a message where it is, so pump until `message` has left the queue.
void PumpUntilDelivered(HWND hwnd, UINT message) {
    MSG waiting;
    while (PeekMessageW(&waiting, hwnd, message, message, PM_NOREMOVE) != 0) {
        DeliverPendingEvents();
    }
}

TEST(WindowHost, LoadsWithItsOwnDeviceContextAndTheClientAreaOfItsTwips) {
    Recorder window;
    WindowHost host(window);
    EXPECT_EQ(window.calls, "L");
    HWND hwnd = FindHostWindow();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // This test program declares no DPI awareness, so it sees 96 dots per inch.
    EXPECT_EQ(window.ClientWidth(), 401.0f);
    EXPECT_EQ(window.ClientHeight(), 112.0f);
    RECT client;
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_EQ(client.right - client.left, 401);
    EXPECT_EQ(client.bottom - client.top, 112);
    // CS_OWNDC: the same context every time, so the one read at activation stays valid.
    ASSERT_NE(window.Hdc(), nullptr);
    EXPECT_EQ(GetDC(hwnd), window.Hdc());
    EXPECT_NE(GetClassLongPtrW(hwnd, GCL_STYLE) & CS_OWNDC, 0u);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND)),
              static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A fixed border with a minimise button only.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
}

TEST(WindowHost, ActivatesOnceFromTheMessageLoop) {
    Recorder window;
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    // Coming back to the window, or having it restored and repainted, is no new activation.
    HWND hwnd = FindHostWindow();
    for (int i = 0; i < 3; ++i) {
        ShowWindow(hwnd, SW_MINIMIZE);
        ShowWindow(hwnd, SW_RESTORE);
        SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        DeliverPendingEvents();
    }
    EXPECT_EQ(window.calls, "LA");
    EXPECT_TRUE(host.IsOpen());
}

// The activation message may come again, after Activate has returned or while it still runs
// and pumps; there a second Activate would nest a second animation inside the first.
TEST(WindowHost, ActivatesOnceHoweverOftenTheMessageComes) {
    Recorder window;
    int runs = 0;
    window.activate = [&] {
        if (++runs == 1) {
            PostMessageW(FindHostWindow(), WindowHost::kActivateMessage, 0, 0);
            PumpUntilDelivered(FindHostWindow(), WindowHost::kActivateMessage);
        }
    };
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LAr"; })) << window.calls;
    PostMessageW(FindHostWindow(), WindowHost::kActivateMessage, 0, 0);
    PostMessageW(FindHostWindow(), WindowHost::kActivateMessage, 0, 0);
    DeliverPendingEvents();
    EXPECT_EQ(window.calls, "LAr");
    EXPECT_EQ(runs, 1);
}

// A Load that throws takes the window with it: nothing is left on the screen, and no later
// message can reach the host that has gone.
TEST(WindowHost, ALoadThatThrowsLeavesNoWindowBehind) {
    Recorder window;
    window.load = [] { throw RuntimeError("Arithmetic overflow"); };
    EXPECT_THROW([&] { WindowHost host(window); }(), RuntimeError);
    EXPECT_EQ(window.calls, "L");
    EXPECT_EQ(FindHostWindow(), nullptr);
    DeliverPendingEvents();
    EXPECT_EQ(window.calls, "L");
}

TEST(WindowHost, CloseRunsUnloadOnceAndDestroysTheWindow) {
    Recorder window;
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    HWND hwnd = FindHostWindow();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    DeliverPendingEvents();
    EXPECT_EQ(window.calls, "LAU");
    EXPECT_FALSE(host.IsOpen());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(window.Hdc(), nullptr);
}

TEST(WindowHost, CloseFromInsideActivatesPumpEndsIt) {
    Recorder window;
    window.activate = [&] {
        PostMessageW(FindHostWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
        while (window.calls.back() != 'U') {
            DeliverPendingEvents();
        }
    };
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return !host.IsOpen(); })) << window.calls;
    EXPECT_EQ(window.calls, "LAUr");
    EXPECT_EQ(window.Hdc(), nullptr);
}

// The error leaves Unload inside the inner pump, crosses Activate, and reaches the caller of
// the pump that dispatched Activate: two window procedures on the stack in between.
TEST(WindowHost, ARunTimeErrorInAHandlerComesOutOfThePump) {
    Recorder window;
    window.unload = [] { throw RuntimeError("Arithmetic overflow"); };
    window.activate = [&] {
        PostMessageW(FindHostWindow(), WM_CLOSE, 0, 0);
        PumpUntil([] { return false; });
    };
    WindowHost host(window);
    bool raised = false;
    try {
        PumpUntil([] { return false; });
    } catch (const RuntimeError& error) {
        raised = true;
        EXPECT_STREQ(error.what(), "Arithmetic overflow");
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(window.calls, "LAU");
    DeliverPendingEvents();  // nothing is left held
}

TEST(Pump, RunsTheHookAfterThePendingMessagesAndLetsItRemoveItself) {
    Recorder window;
    WindowHost host(window);
    ASSERT_TRUE(PumpUntil([&] { return window.calls == "LA"; })) << window.calls;
    std::string seen;
    int runs = 0;
    SetPumpHook([&] {
        ++runs;
        seen = window.calls;
        SetPumpHook({});
    });
    PostMessageW(FindHostWindow(), WM_CLOSE, 0, 0);
    DeliverPendingEvents();
    DeliverPendingEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "LAU");
}

}  // namespace
}  // namespace zelvane
