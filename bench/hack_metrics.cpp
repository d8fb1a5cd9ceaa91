// The XScreenSaver hack on the root of an X display, beside xflame on the same root: processor
// time over 10 seconds (from a second after the start) and the mean frame period over 50
// frames, at the default cell size and at cell size 1. A frame is a burst of damage to the root
// (the DAMAGE extension), both programs putting each frame in one request. Run on a 1920 x 1080
// X server (bench/hack_metrics.sh starts one):
//   DISPLAY=:N build/native/bench/hack_metrics
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>

#include <string>
#include <vector>

#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::size_t kFrames = 50;
constexpr auto kCpuSpan = seconds(10);
// Damage events closer together than this belong to one frame.
constexpr auto kBurst = milliseconds(20);

double Milliseconds(Clock::duration span) {
    return duration<double, std::milli>(span).count();
}

// Frames drawn on the root, as the damage they leave.
class RootFrames {
public:
    RootFrames() : display_(XOpenDisplay(nullptr)) {
        int error_base = 0;
        if (display_ == nullptr || !XDamageQueryExtension(display_, &event_base_, &error_base)) {
            return;
        }
        damage_ = XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportNonEmpty);
        XSync(display_, False);
    }
    ~RootFrames() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    RootFrames(const RootFrames&) = delete;
    RootFrames& operator=(const RootFrames&) = delete;

    bool Ready() const { return damage_ != 0; }

    // Reads damage until `count` frames have been seen or `deadline` has passed.
    bool WaitFor(std::size_t count, Clock::time_point deadline) {
        while (frames_.size() < count) {
            if (Clock::now() >= deadline) {
                return false;
            }
            Read(deadline);
        }
        return true;
    }
    void ReadUntil(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            Read(deadline);
        }
    }
    const std::vector<Clock::time_point>& Frames() const { return frames_; }

private:
    void Read(Clock::time_point deadline) {
        if (XPending(display_) == 0) {
            pollfd watched{ConnectionNumber(display_), POLLIN, 0};
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            poll(&watched, 1, static_cast<int>(std::max<long>(1, left.count())));
        }
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != event_base_ + XDamageNotify) {
                continue;
            }
            const Clock::time_point now = Clock::now();
            if (now - last_damage_ > kBurst) {
                frames_.push_back(now);
            }
            last_damage_ = now;
            XDamageSubtract(display_, damage_, None, None);
        }
    }

    Display* display_;
    int event_base_ = 0;
    Damage damage_ = 0;
    Clock::time_point last_damage_{};
    std::vector<Clock::time_point> frames_;
};

// Processor time over 10 s from a second after the start, whether or not the root shows damage
// (xflame's drawing on the root reports none to another client); the frame period where it does.
void MeasureRoot(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        RootFrames root;
        if (!root.Ready()) {
            state.SkipWithError("no X display with DAMAGE");
            return;
        }
        Program program(command);
        root.ReadUntil(program.Started() + seconds(1));
        const double start_cpu = program.CpuSeconds();
        root.ReadUntil(program.Started() + seconds(1) + kCpuSpan);
        const double cpu = program.CpuSeconds() - start_cpu;
        if (!program.Running()) {
            state.SkipWithError(("ended early: " + command).c_str());
            return;
        }
        state.counters["cpu_10s_s"] = cpu;
        const std::vector<Clock::time_point>& frames = root.Frames();
        if (frames.size() > kFrames) {
            const Clock::duration span = frames[kFrames] - frames[0];
            state.counters["frame_period_ms"] = Milliseconds(span) / kFrames;
        }
        state.SetIterationTime(duration<double>(kCpuSpan).count());
    }
}

const std::string kHack = ZELVANE_E2E_DEFAULT_HACK;

BENCHMARK_CAPTURE(MeasureRoot, hack_default_cells, kHack + " --root")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureRoot, hack_cell_size_1, kHack + " --root --cell-size 1")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureRoot, xflame, "/usr/libexec/xscreensaver/xflame --root")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvane::e2e

BENCHMARK_MAIN();
