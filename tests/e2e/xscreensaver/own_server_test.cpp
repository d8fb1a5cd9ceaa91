// The hack on X servers of the test's own: screens of every depth people have (true colour at
// 15, 16, 24 and 30 bits, the fire in the colours the screen can show; an 8-bit colour map,
// refused in one line), servers without MIT-SHM (every frame sent down the socket), screens
// whose height is no whole number of cells (the fire on the bottom edge), a server that stops
// answering under the running hack, which must still end at once when it is told to, and a
// server that goes, which ends the hack in one line whether it was drawing or waiting.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "sim/fire_palette.h"
#include "tests/e2e/cell_picture.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/own_x_server.h"
#include "tests/e2e/program.h"
#include "tests/e2e/xscreensaver/hack_command.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

constexpr const char* kNoShm = "-extension MIT-SHM";

std::string HackOn(const OwnXServer& server, const std::string& options) {
    return "env DISPLAY=" + server.Display() + " " + HackCommand() + options;
}

// The fire's colours as a screen of `bits` bits a channel shows them: each channel of every
// pixel within one of the screen's steps of the same channel of one palette colour.
void ExpectPaletteColours(const Picture& field, int bits) {
    const int step = std::max(1, 256 >> bits);
    const auto palette = BuildPalette();
    std::set<std::tuple<int, int, int>> seen;
    for (const Rgb& pixel : field.pixels) {
        seen.emplace(pixel.red, pixel.green, pixel.blue);
    }
    for (const auto& [red, green, blue] : seen) {
        const bool near = std::any_of(palette.begin(), palette.end(), [&](const auto& entry) {
            return std::abs(entry.red - red) < step && std::abs(entry.green - green) < step &&
                   std::abs(entry.blue - blue) < step;
        });
        EXPECT_TRUE(near) << "(" << red << ", " << green << ", " << blue
                          << ") is no colour of the fire's at " << bits << " bits a channel";
    }
    // Black, the reds and the yellows: many levels, not a few.
    EXPECT_GE(seen.size(), 24u);
}

struct Depth {
    const char* name;
    int depth;
    int channel_bits;  // of green, the widest channel
    const char* extra;
};

void PrintTo(const Depth& depth, std::ostream* out) {
    *out << depth.name;
}

class HackOnDepth : public testing::TestWithParam<Depth> {};

TEST_P(HackOnDepth, DrawsTheFireInTheScreensColours) {
    OwnXServer server("640x480x" + std::to_string(GetParam().depth), GetParam().extra);
    ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
    XSide x(server.Display().c_str());
    Program hack(HackOn(server, " --root --cell-size 2"));
    const std::optional<Picture> field = x.WaitForFire(x.Root(), 640, 480, 2, Timeout());
    ASSERT_TRUE(field) << "no fire on the screen: " << hack.StandardError();
    ExpectRisingFire(*field);
    ExpectPaletteColours(*field, GetParam().channel_bits);
    kill(hack.Pid(), SIGTERM);
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "the hack did not end";
    EXPECT_TRUE(ending->exited && ending->code == 0) << hack.StandardError();
    EXPECT_EQ(hack.StandardError(), "");
    ExpectNoSegmentLeft(hack);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, HackOnDepth,
                         testing::Values(Depth{"depth_15", 15, 5, ""}, Depth{"depth_16", 16, 6, ""},
                                         Depth{"depth_24", 24, 8, ""},
                                         Depth{"depth_30", 30, 10, ""},
                                         Depth{"depth_16_without_shm", 16, 6, kNoShm},
                                         Depth{"depth_24_without_shm", 24, 8, kNoShm},
                                         Depth{"depth_30_without_shm", 30, 10, kNoShm}),
                         [](const testing::TestParamInfo<Depth>& depth) {
                             return std::string(depth.param.name);
                         });

TEST(HackOnOwnServer, RefusesAColourMapScreenInOneLine) {
    OwnXServer server("640x480x8", "");
    ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
    XSide x(server.Display().c_str());
    for (const char* options : {" --root", " --window"}) {
        SCOPED_TRACE(options);
        Program hack(HackOn(server, options));
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        ASSERT_TRUE(ending) << "still running";
        EXPECT_TRUE(ending->exited && ending->code == 1);
        std::string expected = "zelvane: ";
        expected += std::string(options) == " --root" ? "window " + Hex(x.Root()) + " (the root)"
                                                      : std::string("the screen");
        expected +=
            " shows 8-bit PseudoColor colours, indices into a shared colour map: "
            "the hack draws only in true colour\n";
        EXPECT_EQ(hack.StandardError(), expected);
    }
}

// The part cell goes to the top, where the picture is black anyway, and the part column to the
// right: the hottest row is the screen's bottom row.
TEST(HackOnOwnServer, StandsTheFireOnTheBottomEdgeOfEveryScreen) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        OwnXServer server(std::to_string(width) + "x" + std::to_string(height) + "x24", "");
        ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
        XSide x(server.Display().c_str());
        Program hack(HackOn(server, " --root"));
        const std::optional<Picture> field = x.WaitForFire(x.Root(), width, height, 5, Timeout());
        ASSERT_TRUE(field) << "no fire standing on the bottom edge: " << hack.StandardError();
        EXPECT_EQ(field->height, height / 5);
        ExpectRisingFire(*field);
        kill(hack.Pid(), SIGTERM);
        EXPECT_TRUE(hack.WaitForExit(Timeout()));
    }
}

// Stopped (SIGSTOP), the server reads nothing: the hack's next request that waits for an answer,
// or for room in the socket (a whole frame, without MIT-SHM), never returns. Told to stop all
// the same, it must be gone within 200 ms; a second is the margin no load breaks.
TEST(HackOnOwnServer, EndsAtSigtermWhileTheServerDoesNotAnswer) {
    for (const char* extra : {"", kNoShm}) {
        SCOPED_TRACE(*extra != '\0' ? extra : "with MIT-SHM");
        OwnXServer server("1024x768x24", extra);
        ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
        std::optional<Program> hack;
        {
            XSide x(server.Display().c_str());
            hack.emplace(HackOn(server, " --root --cell-size 1"));
            ASSERT_TRUE(x.WaitForFire(x.Root(), 1024, 768, 1, Timeout()))
                << "no fire: " << hack->StandardError();
        }
        server.Process().Pause();
        // A few frames against the stopped server: the hack is held inside Xlib.
        std::this_thread::sleep_for(milliseconds(300));
        const Clock::time_point sent = Clock::now();
        kill(hack->Pid(), SIGTERM);
        const std::optional<Ending> ending = hack->WaitForExit(std::chrono::seconds(1));
        ASSERT_TRUE(ending) << "still running a second after SIGTERM, with the server stopped";
        EXPECT_LT(hack->Ended() - sent, std::chrono::seconds(1));
        EXPECT_TRUE(ending->exited && ending->code == 0)
            << "status " << ending->code << ": " << hack->StandardError();
        EXPECT_EQ(hack->StandardError(), "");
        server.Process().Resume();
        ExpectNoSegmentLeft(*hack);
    }
}

// Whether the hack is blocked in its own wait: a poll on two descriptors (its X connection and
// its stop signals), as /proc shows a blocked call: its number, then its arguments in hex.
bool WaitingOnItsConnection(pid_t pid) {
    long call = -1;
    std::string descriptors;
    std::string count;
    std::ifstream("/proc/" + std::to_string(pid) + "/syscall") >> call >> descriptors >> count;
    return call == SYS_poll && count == "0x2";
}

// The server shut down under the hack, while it draws (the fire on the root) and while it waits
// for a size it can draw at (a screen smaller than a cell, where it draws nothing and waits on
// its connection without a timeout): one line and status 1, at once, never a wait without end.
TEST(HackOnOwnServer, EndsInOneLineWhenTheServerGoes) {
    for (const bool drawing : {true, false}) {
        SCOPED_TRACE(drawing ? "drawing" : "waiting for a size");
        OwnXServer server(drawing ? "640x480x24" : "4x4x24", "");
        ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
        Program hack(HackOn(server, drawing ? " --root --cell-size 1" : " --root --cell-size 8"));
        if (drawing) {
            XSide x(server.Display().c_str());
            ASSERT_TRUE(x.WaitForFire(x.Root(), 640, 480, 1, Timeout()))
                << "no fire: " << hack.StandardError();
        } else {
            const Clock::time_point deadline = Clock::now() + Timeout();
            while (!WaitingOnItsConnection(hack.Pid()) && Clock::now() < deadline) {
                std::this_thread::sleep_for(milliseconds(5));
            }
            ASSERT_TRUE(WaitingOnItsConnection(hack.Pid()))
                << "the hack never waited on its connection: " << hack.StandardError();
        }
        kill(server.Process().Pid(), SIGTERM);
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        ASSERT_TRUE(ending) << "still running after its server went";
        EXPECT_TRUE(ending->exited && ending->code == 1) << "status " << ending->code;
        EXPECT_EQ(hack.StandardError(), "zelvane: the connection to the X server was lost\n");
        ExpectNoSegmentLeft(hack);
    }
}

}  // namespace
}  // namespace zelvane::e2e
