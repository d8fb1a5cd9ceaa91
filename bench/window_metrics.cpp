// How the running program behaves on an X display, beside xscreensaver's xflame at the same
// size: mean frame period over 50 frames; processor time over the first 10 seconds from the
// process's start (start-up included), up to the first frame, and over 10 seconds of animation
// (from the first presented frame to 10 seconds later); time from start to the first frame; and
// time from a close request to the process's exit. Frames are new pictures in the window, seen
// through the DAMAGE and Composite extensions; processor time is read in /proc. Run on an X
// server (bench/window_metrics.sh runs it on each desktop, and for the Windows program under
// Wine, whose command it passes in ZELVANE_METRICS_PROGRAM):
//   tests/e2e/desktop.sh openbox build/native/bench/window_metrics
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::size_t kFrames = 50;
constexpr auto kCpuSpan = seconds(10);

double Milliseconds(Clock::duration span) {
    return duration<double, std::milli>(span).count();
}

void MeasureWindow(benchmark::State& state, const std::string& command,
                   const std::string& caption_start) {
    for (auto _ : state) {
        // The contents tell a frame from a runtime painting the background (Wine does).
        XWatch watch;
        Program program(command);
        std::optional<Window> window = watch.WaitForWindowMatching(
            [&](const std::string& caption) { return caption.rfind(caption_start, 0) == 0; },
            seconds(10));
        if (!window || !watch.WaitForFrames(*window, 1, seconds(10))) {
            state.SkipWithError(("no frames from " + command).c_str());
            return;
        }
        const double first_frame_cpu = program.CpuSeconds();
        if (!watch.WaitForFrames(*window, kFrames + 1, seconds(30))) {
            state.SkipWithError(("no frames from " + command).c_str());
            return;
        }
        const std::vector<Clock::time_point> frames = watch.Frames(*window);
        const auto never = [] { return false; };
        watch.WaitUntil(never, program.Started() + kCpuSpan - Clock::now());
        const double start_span_cpu = program.CpuSeconds();
        watch.WaitUntil(never, frames[0] + kCpuSpan - Clock::now());
        const double animation_span_cpu = program.CpuSeconds() - first_frame_cpu;

        const Clock::time_point close = Clock::now();
        watch.RequestClose(*window);
        if (!program.WaitForExit(seconds(5))) {
            state.SkipWithError(("no exit after the close: " + command).c_str());
            return;
        }
        const Clock::duration close_to_exit = program.Ended() - close;
        state.SetIterationTime(duration<double>(close_to_exit).count());
        state.counters["frame_period_ms"] = Milliseconds(frames[kFrames] - frames[0]) / kFrames;
        state.counters["cpu_start_10s_s"] = start_span_cpu;
        state.counters["cpu_to_first_frame_s"] = first_frame_cpu;
        state.counters["cpu_anim_10s_s"] = animation_span_cpu;
        state.counters["first_frame_ms"] = Milliseconds(frames[0] - program.Started());
        state.counters["close_to_exit_ms"] = Milliseconds(close_to_exit);
    }
}

std::string ZelvaneCommand() {
    const char* command = std::getenv("ZELVANE_METRICS_PROGRAM");
    return command != nullptr ? command : ZELVANE_E2E_DEFAULT_PROGRAM;
}

BENCHMARK_CAPTURE(MeasureWindow, zelvane, ZelvaneCommand(), "Zelvane")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureWindow, xflame,
                  "/usr/libexec/xscreensaver/xflame --geometry 401x112 --delay 100000", "XFlame")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvane::e2e

BENCHMARK_MAIN();
