// Under a cap on its address space (ulimit -v) the program either shows the fire or ends with
// status 1 and a line that says so; it never hangs in silence, and never crashes of its own
// making. The caps are a table around the program's own peak, measured on this machine and
// this desktop first, at 240 dpi, where the frame's bitmap (281 KB) is wide enough a step for
// the table to land between the window's surface and the bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/fire_picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/published_dpi.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

constexpr long kStepKib = 320;
constexpr int kSteps = 12;
constexpr long kFineStepKib = 32;
constexpr auto kVerdictTimeout = std::chrono::seconds(10);

long StatusKib(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

struct CappedRun {
    long limit_kib = 0;
    bool fire = false;    // the fire was shown, and the window then closed
    std::string verdict;  // how the run ended, for the failure messages
};

std::string Ended(const std::optional<Ending>& ending) {
    if (!ending) {
        return "still running";
    }
    return ending->exited ? "status " + std::to_string(ending->code)
                          : "signal " + std::to_string(ending->code);
}

// One run under `limit_kib` (none when 0). `peak_kib`, when given, receives the program's
// VmPeak once it has shown the fire.
CappedRun RunUnder(long limit_kib, long* peak_kib = nullptr) {
    CappedRun run{limit_kib, false, ""};
    XWatch watch;
    const std::string prefix =
        limit_kib > 0 ? "prlimit --as=" + std::to_string(limit_kib * 1024) + " " : "";
    Program program(prefix + ProgramCommand());
    std::optional<Window> fire;
    const auto has_line = [&] {
        return program.StandardError().find("Zelvane: ") != std::string::npos;
    };
    const bool decided = watch.WaitUntil(
        [&] {
            if (!program.Running() || has_line()) {
                return true;
            }
            for (Window window : watch.WindowsCaptioned(kCaption)) {
                if (watch.Frames(window).size() >= 2) {
                    fire = window;
                    return true;
                }
            }
            return false;
        },
        kVerdictTimeout);
    const std::string text = program.StandardError();
    if (!decided) {
        ADD_FAILURE() << limit_kib
                      << " KiB: neither a fire nor a line within 10 s; stderr: " << text;
        run.verdict = "hung";
        return run;
    }
    if (fire && !has_line()) {
        if (peak_kib != nullptr) {
            *peak_kib = StatusKib(program.Pid(), "VmPeak");
        }
        if (std::optional<Picture> picture = watch.Capture(*fire)) {
            ExpectRisingFire(*picture);
        }
        watch.RequestClose(*fire);
        const std::optional<Ending> ending = program.WaitForExit(Timeout());
        run.fire = true;
        run.verdict = "fire, then " + Ended(ending);
        EXPECT_TRUE(ending && ending->exited && ending->code == 0)
            << limit_kib << " KiB: " << run.verdict << "; stderr: " << text;
        return run;
    }
    // A failure: the box that the report may have put up is dismissed as a window manager would,
    // again each half second, until the program ends.
    std::optional<Ending> ending;
    const Clock::time_point deadline = Clock::now() + kVerdictTimeout;
    while (!(ending = program.WaitForExit(std::chrono::milliseconds(500))) &&
           Clock::now() < deadline) {
        for (Window window : watch.WindowsCaptioned(kCaption)) {
            watch.RequestClose(window);
        }
    }
    const std::string all = program.StandardError();
    run.verdict = Ended(ending) + ": " + all.substr(0, all.find('\n'));
    if (ending && !ending->exited && ending->code == SIGABRT &&
        all.find("[xcb] Extra reply data still left in queue") != std::string::npos) {
        // Xlib's own assertion, in XkbGetState while SDL sets up the keyboard: an earlier reply
        // it could not allocate for was left in the queue. Nothing of the program's runs then.
        run.verdict += " (Xlib's own abort)";
        return run;
    }
    if (LoaderRefused(ending, all)) {
        // The program never started, and the loader says so itself.
        return run;
    }
    EXPECT_TRUE(ending && ending->exited && ending->code == 1)
        << limit_kib << " KiB: " << run.verdict << "; stderr: " << all;
    EXPECT_NE(all.find("Zelvane: "), std::string::npos) << limit_kib << " KiB: no line; " << all;
    return run;
}

TEST(LowMemory, EachCapShowsTheFireOrEndsWithALine) {
    const PublishedDpi dpi(240);
    long peak_kib = 0;
    ASSERT_TRUE(RunUnder(0, &peak_kib).fire);
    ASSERT_GT(peak_kib, kSteps * kStepKib);
    // A little above the peak: room for the whole program.
    std::vector<CappedRun> runs{RunUnder(peak_kib + 512)};
    EXPECT_TRUE(runs.back().fire) << "at its own peak and 512 KiB more: " << runs.back().verdict;
    for (int step = 1; step <= kSteps; ++step) {
        runs.push_back(RunUnder(peak_kib - step * kStepKib));
    }
    // Just above the loader's floor, where SDL makes its first allocations, more finely: the
    // few KiB in which the first error SDL sets finds no memory for its storage.
    long floor_kib = 0;
    for (const CappedRun& run : runs) {
        if (run.verdict.rfind("status 127", 0) == 0) {
            floor_kib = std::max(floor_kib, run.limit_kib);
        }
    }
    EXPECT_GT(floor_kib, 0) << "the table did not reach below the program's start";
    for (long limit = floor_kib + kFineStepKib; floor_kib > 0 && limit < floor_kib + kStepKib;
         limit += kFineStepKib) {
        runs.push_back(RunUnder(limit));
    }
    std::ostringstream table;
    int out_of_memory = 0;
    for (const CappedRun& run : runs) {
        table << run.limit_kib << " KiB: " << run.verdict << "\n";
        out_of_memory += run.verdict.find("Out of memory") != std::string::npos ? 1 : 0;
    }
    // The table reaches below what the program needs, as far as its own report.
    EXPECT_GE(out_of_memory, 1) << table.str();
    RecordProperty("table", table.str());
    std::printf("VmPeak %ld KiB\n%s", peak_kib, table.str().c_str());
}

}  // namespace
}  // namespace zelvane::e2e
