// zelvane-saver on a headless sway, with no X server: how soon the fire is on the output after
// the saver starts (an idle manager's command), and how soon it is gone after the SIGTERM the
// idle manager sends. A frame is a buffer attached to the saver's layer surface, timed by the
// saver's own protocol log (WAYLAND_DEBUG=1: the wall clock in microseconds modulo 2^32, as
// bench/wayland_metrics.cpp reads it); the first buffer is the black background, the first
// frame of the fire follows it. Each figure is the worst and the median of five starts, on one
// output of 1920 x 1080 at scales 1 and 2. Run through the Wayland session script:
//   tests/e2e/wayland/session.sh build/native bench/saver_wayland_metrics
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/program.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::seconds;

constexpr int kStarts = 5;

double Milliseconds(Clock::duration span) {
    return duration<double, std::milli>(span).count();
}

std::string SaverCommand() {
    const char* saver = std::getenv("ZELVANE_E2E_SAVER_PROGRAM");
    return saver != nullptr ? saver : "zelvane-saver";
}

struct Figures {
    std::vector<double> first_frame_ms;
    std::vector<double> background_ms;
    std::vector<double> term_to_exit_ms;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// One start: false, with the reason given to `state`, when the saver drew nothing or stayed.
bool MeasureStart(benchmark::State& state, Figures& figures) {
    const double started = LogClockNow();
    Program saver(Logged(SaverCommand()));
    if (!WaitForBuffers(saver, 2, seconds(10))) {
        state.SkipWithError(("no fire: " + saver.StandardError().substr(0, 300)).c_str());
        return false;
    }
    const std::vector<double> attached = LogOf(saver).AttachTimes();
    figures.background_ms.push_back(LogSpan(started, attached[0]));
    figures.first_frame_ms.push_back(LogSpan(started, attached[1]));
    const Clock::time_point term = Clock::now();
    kill(saver.Pid(), SIGTERM);
    if (!saver.WaitForExit(seconds(5))) {
        state.SkipWithError("still running after SIGTERM");
        return false;
    }
    figures.term_to_exit_ms.push_back(Milliseconds(saver.Ended() - term));
    return true;
}

void MeasureSaver(benchmark::State& state, int scale) {
    for (auto _ : state) {
        SwayWatch watch;
        watch.SetOutput(1920, 1080, scale);
        Figures figures;
        for (int start = 0; start < kStarts; ++start) {
            if (!MeasureStart(state, figures)) {
                return;
            }
        }
        watch.SetOutput(1024, 768, 1);
        state.SetIterationTime(Median(figures.first_frame_ms) / 1000.0);
        state.counters["first_frame_ms"] = Median(figures.first_frame_ms);
        state.counters["first_frame_worst_ms"] = Worst(figures.first_frame_ms);
        state.counters["background_ms"] = Median(figures.background_ms);
        state.counters["term_to_exit_ms"] = Median(figures.term_to_exit_ms);
        state.counters["term_to_exit_worst_ms"] = Worst(figures.term_to_exit_ms);
    }
}

BENCHMARK_CAPTURE(MeasureSaver, saver_1920x1080_scale_1, 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureSaver, saver_1920x1080_scale_2, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvane::e2e

BENCHMARK_MAIN();
