// How the running program behaves on a headless sway, with no X server: the same figures as
// window_metrics, taken from what a Wayland client does in place of what an X server sees. A
// frame is a buffer attached to the window's surface, timed by the program's own protocol log
// (WAYLAND_DEBUG=1 stamps each request with the wall clock, in microseconds modulo 2^32); the
// first buffer is the black background, the frames follow it. Processor time comes from /proc,
// the close from sway ("kill", an xdg_toplevel.close). Run through the Wayland session script:
//   tests/e2e/wayland/session.sh build/native bench/wayland_metrics
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_watch.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::seconds;

constexpr int kFrames = 50;
constexpr auto kCpuSpan = seconds(10);

double Milliseconds(Clock::duration span) {
    return duration<double, std::milli>(span).count();
}

// The wall clock as libwayland stamps its log: microseconds, modulo 2^32, in milliseconds.
double LogClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto micros =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                                   static_cast<std::uint64_t>(now.tv_nsec) / 1000u);
    return micros / 1000.0;
}

// From one stamp to a later one, across the wrap of the 32-bit microsecond count.
double LogSpan(double from, double to) {
    constexpr double kWrap = 4294967296.0 / 1000.0;
    const double span = to - from;
    return span < 0 ? span + kWrap : span;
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
        const Clock::time_point first_seen = Clock::now();
        const double first_frame_cpu = program.CpuSeconds();
        if (!WaitForBuffers(program, kFrames + 2, seconds(30))) {
            state.SkipWithError("no frames");
            return;
        }
        std::this_thread::sleep_until(program.Started() + kCpuSpan);
        const double start_span_cpu = program.CpuSeconds();
        std::this_thread::sleep_until(first_seen + kCpuSpan);
        const double animation_span_cpu = program.CpuSeconds() - first_frame_cpu;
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
        watch.SetScale(1);
        const Clock::duration close_to_exit = program.Ended() - close;
        state.SetIterationTime(duration<double>(close_to_exit).count());
        state.counters["frame_period_ms"] = LogSpan(frames[1], frames[1 + kFrames]) / kFrames;
        state.counters["cpu_start_10s_s"] = start_span_cpu;
        state.counters["cpu_to_first_frame_s"] = first_frame_cpu;
        state.counters["cpu_anim_10s_s"] = animation_span_cpu;
        state.counters["first_frame_ms"] = LogSpan(started, frames[1]);
        state.counters["background_ms"] = LogSpan(started, frames[0]);
        state.counters["close_to_exit_ms"] = Milliseconds(close_to_exit);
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
