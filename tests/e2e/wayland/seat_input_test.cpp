// The seat's hands the saver's suites use, proven on the window program before any saver
// relies on them: a pointer moved and a key pressed through wayvnc's virtual devices, and a
// key typed by wtype, reach the client under them as wl_pointer and wl_keyboard events (its
// own protocol log says what it was sent).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/own_sway.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"
#include "tests/e2e/wayland/vnc_seat.h"

namespace zelvane::e2e {
namespace {

constexpr std::uint32_t kKeysymA = 0x61;

// Events of `interface` named `event` dispatched to the program ("wl_pointer@17.motion(...)"),
// the requests it sent ("-> wl_pointer@...") left out.
int Events(const Program& program, const std::string& interface, const std::string& event) {
    return CountEvents(program.StandardError(), interface, event);
}

class SeatInput : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sway_.WaitUntilServing(Timeout())) << "our own sway did not start";
        watch_.emplace(sway_.Ipc());
        // The seat has a keyboard and a pointer once wayvnc has added its own: a window started
        // after that takes both as it starts.
        seat_.emplace(sway_, "HEADLESS-1", Timeout());
        program_.emplace(Logged(sway_.On(ProgramCommand())));
        const std::optional<View> view = watch_->WaitForView(kCaption, program_->Pid(), Timeout());
        ASSERT_TRUE(view) << program_->StandardError();
        view_ = *view;
        // Its keyboard focus, which sway gives the new window, comes with the keymap.
        ASSERT_TRUE(
            WaitUntil([&] { return Events(*program_, "wl_keyboard", "enter") > 0; }, Timeout()))
            << "the window never had the keyboard";
    }

    OwnSway sway_;
    std::optional<SwayWatch> watch_;
    std::optional<VncSeat> seat_;
    std::optional<Program> program_;
    View view_;
};

TEST_F(SeatInput, AVncPointerMoveAndKeyReachTheWindowUnderThem) {
    RfbClient& hands = seat_->Hands();
    EXPECT_EQ(hands.Width(), 1024);
    EXPECT_EQ(hands.Height(), 768);
    // sway settles a new floating window's place on its own clock: the pointer goes on moving
    // over where the window is now, as a hand would, until the window has it.
    int step = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Events(*program_, "wl_pointer", "enter") > 0 &&
                   Events(*program_, "wl_pointer", "motion") > 0;
        },
        Timeout(),
        [&](Clock::time_point deadline) {
            const std::vector<View> views = watch_->Views(kCaption, program_->Pid());
            if (!views.empty()) {
                hands.MovePointer(views[0].x + views[0].width / 2 + step % 2 * 10,
                                  views[0].y + views[0].height / 2);
                ++step;
            }
            Nap(deadline);
        }))
        << "no pointer over the window";
    hands.Tap(kKeysymA);
    EXPECT_TRUE(WaitUntil([&] { return Events(*program_, "wl_keyboard", "key") >= 2; }, Timeout()))
        << "no key press and release";
}

TEST_F(SeatInput, AKeyTypedByWtypeReachesTheFocusedWindow) {
    ASSERT_TRUE(Type(sway_, "z", Timeout())) << "wtype failed";
    EXPECT_TRUE(WaitUntil([&] { return Events(*program_, "wl_keyboard", "key") >= 2; }, Timeout()))
        << "no key press and release";
}

}  // namespace
}  // namespace zelvane::e2e
