// Under a cap on its address space (prlimit --as) the hack either shows the fire or ends with
// status 1 and a line that says so; it never runs on in silence, and never crashes. The caps are
// a table from a little above the hack's own peak down to where the system's loader cannot start
// it, at cell size 1, where the frame's bitmap (675 KiB at 960 x 720) is a wide enough band for
// the steps to land in while every other allocation succeeds.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/hack_command.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 720;
constexpr long kStepKib = 256;
constexpr int kMostSteps = 40;
constexpr auto kVerdictTimeout = std::chrono::seconds(10);

long VmPeakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmPeak:", 0) == 0) {
            return std::stol(line.substr(7));
        }
    }
    return 0;
}

std::string Ended(const std::optional<Ending>& ending) {
    if (!ending) {
        return "still running";
    }
    return ending->exited ? "status " + std::to_string(ending->code)
                          : "signal " + std::to_string(ending->code);
}

struct CappedRun {
    long limit_kib = 0;
    bool fire = false;
    bool loader = false;  // the system's loader could not start the hack
    std::string verdict;
};

// One run into a new window of the harness's (none of an earlier run's fire on it) under
// `limit_kib` (no cap when 0); `peak_kib`, when given, receives the hack's VmPeak at its fire.
CappedRun RunUnder(XSide& x, long limit_kib, long* peak_kib = nullptr) {
    CappedRun run{limit_kib, false, false, ""};
    const ::Window window = x.MakeWindow(kWidth, kHeight);
    const std::string cap =
        limit_kib > 0 ? "prlimit --as=" + std::to_string(limit_kib * 1024) + " " : "";
    Program hack(cap + HackCommand() + " --window-id " + Hex(window) + " --cell-size 1");
    std::optional<Picture> fire;
    const bool decided = WaitUntil(
        [&] {
            if (!hack.Running()) {
                return true;
            }
            const std::optional<Picture> picture = x.Grab(window);
            if (picture && BottomLit(*picture, 1)) {
                fire = picture;
            }
            return fire.has_value();
        },
        kVerdictTimeout,
        [](Clock::time_point) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    const std::string said = hack.StandardError();
    if (!decided) {
        ADD_FAILURE() << limit_kib
                      << " KiB: neither a fire nor a line within 10 s; stderr: " << said;
        run.verdict = "silent";
    } else if (fire) {
        if (peak_kib != nullptr) {
            *peak_kib = VmPeakKib(hack.Pid());
        }
        ExpectRisingFire(*fire);
        XDestroyWindow(x.Get(), window);
        XSync(x.Get(), False);
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        run.fire = true;
        run.verdict = "fire, then " + Ended(ending);
        EXPECT_TRUE(ending && ending->exited && ending->code == 0)
            << limit_kib << " KiB: " << run.verdict << "; stderr: " << hack.StandardError();
        return run;
    } else {
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        run.verdict = Ended(ending) + ": " + said.substr(0, said.find('\n'));
        run.loader = LoaderRefused(ending, said);
        if (!run.loader) {
            EXPECT_TRUE(ending && ending->exited && ending->code == 1)
                << limit_kib << " KiB: " << run.verdict << "; stderr: " << said;
            EXPECT_TRUE(said.rfind("zelvane: ", 0) == 0 && said.find('\n') == said.size() - 1)
                << limit_kib << " KiB: not one line of the hack's own: " << said;
        }
    }
    XDestroyWindow(x.Get(), window);
    XSync(x.Get(), False);
    return run;
}

TEST(HackLowMemory, EachCapShowsTheFireOrEndsWithALine) {
    XSide x;
    long peak_kib = 0;
    ASSERT_TRUE(RunUnder(x, 0, &peak_kib).fire);
    ASSERT_GT(peak_kib, 4 * kStepKib);
    std::vector<CappedRun> runs{RunUnder(x, peak_kib + 512)};
    EXPECT_TRUE(runs.back().fire) << "at its own peak and 512 KiB more: " << runs.back().verdict;
    for (int step = 0; step < kMostSteps && !runs.back().loader; ++step) {
        runs.push_back(RunUnder(x, peak_kib - step * kStepKib));
    }
    std::ostringstream table;
    int out_of_memory = 0;
    for (const CappedRun& run : runs) {
        table << run.limit_kib << " KiB: " << run.verdict << "\n";
        out_of_memory += run.verdict.find("zelvane: Out of memory") != std::string::npos ? 1 : 0;
    }
    EXPECT_TRUE(runs.back().loader) << "the table did not reach below the hack's start\n"
                                    << table.str();
    // The table reaches below what the hack needs, as far as its own report.
    EXPECT_GE(out_of_memory, 1) << table.str();
    RecordProperty("table", table.str());
    std::printf("VmPeak %ld KiB\n%s", peak_kib, table.str().c_str());
}

// A window of 8000 x 8000 pixels takes 256 MB a frame: more than the cap, in shared memory and
// in the hack's own alike.
TEST(HackLowMemory, AWindowLargerThanTheMemorySaysOutOfMemory) {
    XSide x;
    const ::Window window = x.MakeWindow(8000, 8000);
    Program hack("prlimit --as=" + std::to_string(200L * 1024 * 1024) + " " + HackCommand() +
                 " --window-id " + Hex(window));
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running";
    EXPECT_EQ(Ended(ending), "status 1");
    EXPECT_EQ(hack.StandardError(), "zelvane: Out of memory\n");
    XDestroyWindow(x.Get(), window);
    XSync(x.Get(), False);
}

}  // namespace
}  // namespace zelvane::e2e
