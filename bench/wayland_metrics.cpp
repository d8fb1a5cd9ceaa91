// How the running program behaves on a headless sway, with no X server: the same figures as
// window_metrics, taken from what a Wayland client does in place of what an X server sees. A
// frame is a buffer attached to the window's surface, timed by the program's own protocol log
// (WAYLAND_DEBUG=1 stamps each request with the wall clock, in microseconds modulo 2^32); the
// first buffer is the black background, the frames follow it. The close comes from sway
// ("kill", an xdg_toplevel.close). Processor time comes from /proc, for a second run without
// the log (writing it costs about a millisecond a second): over the first 10 s, and over 10 s
// of animation from a quarter of a second after sway mapped the window.
// Run through the Wayland session script:
//   tests/e2e/wayland/session.sh build/native bench/wayland_metrics
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::seconds;

constexpr int kFrames = 50;
constexpr auto kCpuSpan = seconds(10);

double Milliseconds(Clock::duration span) {
    return duration<double, std::milli>(span).count();
}

void MeasureWayland(benchmark::State& state, int scale) {
    for (auto _ : state) {
        SwayWatch watch;
        watch.SetScale(scale);
        const double started = LogClockNow();
        Program program(Logged(ProgramCommand()));
        if (!WaitForBuffers(program, 2, seconds(10))) {
            state.SkipWithError("no frames");
            return;
        }
        const double first_frame_cpu = program.CpuSeconds();
        if (!WaitForBuffers(program, kFrames + 2, seconds(30))) {
            state.SkipWithError("no frames");
            return;
        }
        const std::vector<double> frames = LogOf(program).AttachTimes();

        std::optional<View> view = watch.WaitForView(kCaption, program.Pid(), seconds(5));
        if (!view) {
            state.SkipWithError("no window");
            return;
        }
        const Clock::time_point close = Clock::now();
        watch.RequestClose(*view);
        if (!program.WaitForExit(seconds(5))) {
            state.SkipWithError("no exit after the close");
            return;
        }
        const Clock::duration close_to_exit = program.Ended() - close;
        const double exited = LogClockNow() - Milliseconds(Clock::now() - program.Ended());
        const std::optional<double> close_taken = LogOf(program).CloseTime();

        Program quiet(ProgramCommand());
        if (!watch.WaitForNewWindow(
                quiet.Pid(), [] {}, seconds(10))) {
            state.SkipWithError("no window without the log");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const Clock::time_point animating = Clock::now();
        const double animation_start_cpu = quiet.CpuSeconds();
        std::this_thread::sleep_until(quiet.Started() + kCpuSpan);
        const double start_span_cpu = quiet.CpuSeconds();
        std::this_thread::sleep_until(animating + kCpuSpan);
        const double animation_span_cpu = quiet.CpuSeconds() - animation_start_cpu;
        watch.SetScale(1);

        state.SetIterationTime(duration<double>(close_to_exit).count());
        state.counters["frame_period_ms"] = LogSpan(frames[1], frames[1 + kFrames]) / kFrames;
        state.counters["cpu_start_10s_s"] = start_span_cpu;
        state.counters["cpu_to_first_frame_s"] = first_frame_cpu;
        state.counters["cpu_anim_10s_s"] = animation_span_cpu;
        state.counters["first_frame_ms"] = LogSpan(started, frames[1]);
        state.counters["background_ms"] = LogSpan(started, frames[0]);
        state.counters["close_to_exit_ms"] = Milliseconds(close_to_exit);
        // From the close taken in at a row's event pump to the exit: the teardown.
        state.counters["close_taken_to_exit_ms"] = close_taken ? LogSpan(*close_taken, exited) : -1;
    }
}

BENCHMARK_CAPTURE(MeasureWayland, zelvane_scale_1, 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureWayland, zelvane_scale_2, 2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvane::e2e

BENCHMARK_MAIN();
