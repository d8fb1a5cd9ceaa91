// zelvane-saver on a headless sway with two outputs of different sizes and scales, beyond the
// saver contract (tests/e2e/saver_contract/, which holds it to the ending inputs, jitter, a resize
// and a lost compositor): a window under it on each output, covered there and never given the
// keys; the live wallpaper of --background under the windows, which input does not end; outputs
// removed and added under it; and SIGTERM, after which no screen's process is left to draw.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/saver/cell_size.h"
#include "tests/e2e/cell_picture.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/saver_sway.h"
#include "tests/e2e/wayland/sway_desktop.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kEndWithin{200};
// How long what must not end the saver is watched.
constexpr milliseconds kHold{400};
constexpr std::uint32_t kKeysymA = 0x61;
// sway's background where no surface covers an output.
constexpr Rgb kSwayBackground{63, 63, 63};
// The border sway draws round a floating window, in its units.
constexpr int kBorder = 4;

std::string SaverCommand() {
    const char* saver = std::getenv("ZELVANE_E2E_SAVER_PROGRAM");
    return saver != nullptr ? saver : "zelvane-saver";
}

// Keys pressed on the window program (its protocol log). Not their releases: a key that ends the
// saver is let go of once the window has the keyboard again.
int KeysTo(const Program& window) {
    return CountEvents(window.StandardError(), "wl_keyboard", "key", "1");
}

bool ShowsBackground(const Picture& picture) {
    return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [](const Rgb& pixel) { return pixel == kSwayBackground; });
}

// The rows [top, bottom) of a picture.
Picture Band(const Picture& picture, int top, int bottom) {
    Picture band{picture.width, bottom - top, {}};
    band.pixels.assign(
        picture.pixels.begin() + static_cast<std::ptrdiff_t>(top) * picture.width,
        picture.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * picture.width);
    return band;
}

class SaverOnSway : public testing::Test {
protected:
    void SetUp() override {
        desk_.emplace(Timeout());
        for (const SwayOutput& output : SaverSway::Outputs()) {
            windows_.push_back(
                desk_->StartWindow(Logged(ProgramCommand()), output.name, Timeout()));
            // Its window's fire on the screen: sway shows it once the program has drawn.
            ASSERT_TRUE(WaitForBuffers(*windows_.back(), 3, Timeout()))
                << "no frames of the window";
        }
        ParkPointers();
    }

    // Each output's pointer in its middle, by moves wayvnc passes on (a move to where it is
    // already is dropped).
    void ParkPointers() {
        for (const SwayOutput& output : SaverSway::Outputs()) {
            desk_->Hands(output.name).MovePointer(output.width / 2 - 1, output.height / 2);
            desk_->Hands(output.name).MovePointer(output.width / 2, output.height / 2);
        }
    }

    std::unique_ptr<Program> StartSaver(const std::string& options = "") {
        return desk_->Start(SaverCommand() + (options.empty() ? "" : " " + options));
    }

    // The saver's fire on `output`, cells of `cell` pixels of the output's.
    void ExpectFireOn(const SwayOutput& output, int cell, Program& saver) {
        SCOPED_TRACE(output.name + ", " + std::to_string(output.width) + " x " +
                     std::to_string(output.height) + " at scale " + std::to_string(output.scale));
        std::string last;
        const std::optional<Picture> picture =
            WaitForCellFire([&] { return desk_->Capture(output.name); }, output.width,
                            output.height, cell, Timeout(), last);
        ASSERT_TRUE(picture) << "no fire in cells of " << cell << "; the last was " << last
                             << "; the saver said: " << saver.StandardError();
        const std::optional<Picture> field = CellField(*picture, cell);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->width, output.width / cell);
        EXPECT_EQ(field->height, output.height / cell);
        ExpectRisingFire(*field);
    }

    // Ended with status 0, nothing said, every screen's process gone, within 200 ms of `sent`.
    void ExpectEndedAtOnce(Program& saver, const std::vector<pid_t>& children,
                           Clock::time_point sent) {
        const std::optional<Ending> ending = saver.WaitForExit(Timeout());
        ASSERT_TRUE(ending) << "still running";
        EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
        EXPECT_EQ(ending->code, 0);
        EXPECT_EQ(saver.StandardError(), "");
        EXPECT_LE(saver.Ended() - sent, kEndWithin)
            << "ended " << (saver.Ended() - sent) / milliseconds(1) << " ms after it";
        for (const pid_t child : children) {
            EXPECT_TRUE(Gone(child)) << "the screen's process " << child << " outlived the saver";
        }
        // Its surfaces gone with it: each output shows what is under them again.
        for (const SwayOutput& output : SaverSway::Outputs()) {
            const std::optional<Picture> picture = desk_->Capture(output.name);
            ASSERT_TRUE(picture);
            EXPECT_TRUE(ShowsBackground(*picture)) << output.name << " still covered";
        }
    }

    std::optional<SaverSway> desk_;
    std::vector<std::unique_ptr<Program>> windows_;
};

// The saver covers every output and its window in cells of C x scale, takes the keyboard from
// the windows, is not ended by jitter, and ends at the first key or move, whichever the hands
// that make it.
struct Touch {
    const char* name;
    void (*make)(SaverSway& desk);
};

const Touch kEndingTouches[] = {
    {"a key through wayvnc", [](SaverSway& desk) { desk.Hands("HEADLESS-1").Tap(kKeysymA); }},
    {"a key typed by wtype",
     [](SaverSway& desk) { ASSERT_TRUE(Type(desk.Sway(), "z", Timeout())); }},
    {"a move of 16 pixels on the scaled output",
     [](SaverSway& desk) {
         const SwayOutput& output = SaverSway::Outputs().back();
         for (int step = 4; step <= 16; step += 4) {
             desk.Hands(output.name).MovePointer(output.width / 2 + step, output.height / 2);
         }
     }},
};

class SaverOnSwayEnding : public SaverOnSway, public testing::WithParamInterface<Touch> {};

TEST_P(SaverOnSwayEnding, CoversEveryOutputAboveItsWindowAndEndsAtTheFirstTouch) {
    std::unique_ptr<Program> saver = StartSaver();
    for (const SwayOutput& output : SaverSway::Outputs()) {
        ExpectFireOn(output, kDefaultCellSize * output.scale, *saver);
    }
    const std::vector<pid_t> children = ChildrenOf(saver->Pid());
    EXPECT_EQ(children.size(), SaverSway::Outputs().size()) << "not one process per output";
    // Jitter on each output: within 3 pixels of where the pointer rests.
    for (const SwayOutput& output : SaverSway::Outputs()) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {3, 2}, {2, 3}, {0, 1}}) {
            desk_->Hands(output.name).MovePointer(output.width / 2 + dx, output.height / 2 + dy);
        }
    }
    ASSERT_FALSE(WaitUntil([&] { return !saver->Running(); }, kHold))
        << "ended at jitter: " << saver->StandardError();
    const int keys_before = KeysTo(*windows_.front()) + KeysTo(*windows_.back());
    const Clock::time_point sent = Clock::now();
    GetParam().make(*desk_);
    ExpectEndedAtOnce(*saver, children, sent);
    EXPECT_EQ(KeysTo(*windows_.front()) + KeysTo(*windows_.back()), keys_before)
        << "a window under the saver had the key";
    for (const auto& window : windows_) {
        EXPECT_TRUE(window->Running()) << "a window under the saver ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Saver, SaverOnSwayEnding, testing::ValuesIn(kEndingTouches),
                         [](const testing::TestParamInfo<Touch>& one) {
                             std::string name = one.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// --background: the fire under the windows on every output, input going to the windows and
// leaving it running, until SIGTERM ends it at once.
TEST_F(SaverOnSway, InTheBackgroundItLiesUnderTheWindowsUntilASignal) {
    std::unique_ptr<Program> saver = StartSaver("--background");
    for (std::size_t index = 0; index < SaverSway::Outputs().size(); ++index) {
        const SwayOutput& output = SaverSway::Outputs()[index];
        SCOPED_TRACE(output.name);
        const int cell = kDefaultCellSize * output.scale;
        const std::optional<View> view =
            desk_->Watch().WaitForView(kCaption, windows_[index]->Pid(), Timeout());
        ASSERT_TRUE(view);
        // In the output's pixels (both outputs stand at the layout's top): below the window's
        // bottom edge and sway's border under it, the band of whole cells.
        const int window_bottom = (view->y + view->height + kBorder) * output.scale;
        const int band_top = output.height - (output.height - window_bottom) / cell * cell;
        std::string last;
        const std::optional<Picture> below = WaitForCellFire(
            [&]() -> std::optional<Picture> {
                const std::optional<Picture> picture = desk_->Capture(output.name);
                if (!picture || picture->height != output.height) {
                    return picture;
                }
                return Band(*picture, band_top, output.height);
            },
            output.width, output.height - band_top, cell, Timeout(), last);
        ASSERT_TRUE(below) << "no fire below the window; the last was " << last << "; it said "
                           << saver->StandardError();
        // The window's own fire, in pixels, over the saver's cells.
        const std::optional<Picture> whole = desk_->Capture(output.name);
        ASSERT_TRUE(whole);
        const int cells_top = output.height - output.height / cell * cell;
        EXPECT_FALSE(FirstBrokenCell(Band(*whole, cells_top, output.height), cell).empty())
            << "the saver's cells are over the window";
    }
    const std::vector<pid_t> children = ChildrenOf(saver->Pid());
    const int keys_before = KeysTo(*windows_.front()) + KeysTo(*windows_.back());
    const SwayOutput& first = SaverSway::Outputs().front();
    for (int step = 10; step <= 40; step += 10) {
        desk_->Hands(first.name).MovePointer(first.width / 2 + step, first.height - 20);
    }
    desk_->Hands(first.name).Tap(kKeysymA);
    EXPECT_TRUE(WaitUntil(
        [&] { return KeysTo(*windows_.front()) + KeysTo(*windows_.back()) > keys_before; },
        Timeout()))
        << "the focused window did not get the key";
    ASSERT_FALSE(WaitUntil([&] { return !saver->Running(); }, kHold))
        << "ended at input: " << saver->StandardError();
    const Clock::time_point sent = Clock::now();
    kill(saver->Pid(), SIGTERM);
    ExpectEndedAtOnce(*saver, children, sent);
}

// An output unplugged ends its own screen's process, quietly, and the others go on; an output
// plugged in gets the fire. sway 1.7 unplugs no headless output (`output NAME disable` keeps its
// wl_output and the surfaces on it, and `output NAME unplug` came with sway 1.8): the saver runs
// on a sway nested in the suite's, on its Wayland backend, whose outputs are windows of the
// outer sway; closing one unplugs that output, and `create_output` opens another.
TEST_F(SaverOnSway, FollowsOutputsUnpluggedAndPluggedIn) {
    // Floating, each output keeps the size the nested sway asks for its window.
    desk_->Watch().Run("for_window [title=\"^wlroots - \"] floating enable");
    OwnSway nested("xwayland disable\n", "WLR_BACKENDS=wayland WLR_WL_OUTPUTS=2 WAYLAND_DISPLAY=" +
                                             desk_->Sway().Display());
    ASSERT_TRUE(nested.WaitUntilServing(Timeout())) << "no nested sway: " << nested.Log();
    SwayWatch nested_watch(nested.Ipc());
    Program saver(nested.On(SaverCommand()));
    // The fire on an output of whatever size the outer sway gave its window.
    const auto expect_fire = [&](const std::string& output) {
        SCOPED_TRACE(output);
        std::optional<Picture> sized;
        ASSERT_TRUE(WaitUntil([&] { return (sized = CaptureOutput(nested, output)).has_value(); },
                              Timeout()));
        std::string last;
        EXPECT_TRUE(WaitForCellFire([&] { return CaptureOutput(nested, output); }, sized->width,
                                    sized->height, kDefaultCellSize, Timeout(), last))
            << "no fire; the last was " << last << "; the saver said " << saver.StandardError();
    };
    expect_fire("WL-1");
    expect_fire("WL-2");
    ASSERT_TRUE(WaitUntil([&] { return ChildrenOf(saver.Pid()).size() == 2; }, Timeout()))
        << "not one process per output";

    desk_->Watch().Run("[title=\"WL-2$\"] kill");
    EXPECT_TRUE(WaitUntil([&] { return ChildrenOf(saver.Pid()).size() == 1; }, Timeout()))
        << "the unplugged output's process still runs";
    ASSERT_TRUE(saver.Running()) << saver.StandardError();
    expect_fire("WL-1");

    nested_watch.Run("create_output");
    expect_fire("WL-3");
    EXPECT_EQ(ChildrenOf(saver.Pid()).size(), 2u);
    EXPECT_EQ(saver.StandardError(), "") << "an output unplugged is no failure";

    const std::vector<pid_t> children = ChildrenOf(saver.Pid());
    const Clock::time_point sent = Clock::now();
    kill(saver.Pid(), SIGTERM);
    const std::optional<Ending> ending = saver.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running after SIGTERM";
    EXPECT_EQ(ending->code, 0);
    EXPECT_LE(saver.Ended() - sent, kEndWithin);
    for (const pid_t child : children) {
        EXPECT_TRUE(Gone(child)) << "the screen's process " << child << " outlived the saver";
    }
}

}  // namespace
}  // namespace zelvane::e2e
