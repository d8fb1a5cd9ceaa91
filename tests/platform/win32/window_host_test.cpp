// The Windows runtime's window host under the real window manager of the system (or Wine's),
// held to the host contract suite; and what is the system's own: the window's own device context
// (CS_OWNDC), its class and border, and the activation message that may come again.
#include "platform/win32/window_host.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/runtime.h"
#include "tests/platform/host_contract.h"

namespace zelvane::host_contract {
namespace {

constexpr const wchar_t* kCaption = L"Zelvane host test";

HWND FindHostWindow() {
    return FindWindowW(L"Zelvane", kCaption);
}

// The pump reads the queue at most once a millisecond: one called right after another may leave
// a message where it is, so pump until `message` has left the queue.
void PumpUntilDelivered(HWND hwnd, UINT message) {
    MSG waiting;
    while (PeekMessageW(&waiting, hwnd, message, message, PM_NOREMOVE) != 0) {
        DeliverPendingEvents();
    }
}

struct Win32Driver {
    using Host = WindowHost;
    static void Start() {}
    static void Stop() {}
    static void Close() { PostMessageW(FindHostWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }
    // Minimised and restored, activated, repainted.
    static void ShowAgain() {
        HWND hwnd = FindHostWindow();
        ShowWindow(hwnd, SW_MINIMIZE);
        ShowWindow(hwnd, SW_RESTORE);
        SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    static bool WindowOnScreen() { return FindHostWindow() != nullptr; }
    // This test program declares no DPI awareness, so it sees 96 dots per inch.
    static std::pair<int, int> ExpectedClientSize() { return {401, 112}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, HostContract, Win32Driver);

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

}  // namespace
}  // namespace zelvane::host_contract
