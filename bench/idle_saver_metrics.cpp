// zelvane-saver over a whole X screen, beside xflame on the same server's root: processor time
// over 10 seconds (from a second after the start), the saver's counted over its parent and each
// screen's process; and the saver's first frame on the screen, from the moment it was started
// to the moment the screen's bottom row first shows the fire (read back through the server
// every millisecond or so), over several starts. Run on a 1920 x 1080 X server
// (bench/idle_saver_metrics.sh starts one):
//   DISPLAY=:N build/native/bench/idle_saver_metrics
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program.h"

namespace zelvane::e2e {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr auto kCpuSpan = seconds(10);
constexpr int kStarts = 10;

const std::string kSaver = std::string("env -u WAYLAND_DISPLAY ") + ZELVANE_E2E_SAVER;

// Processor time of `pid` and of the processes it started, in seconds (schedstat, as
// Program::CpuSeconds counts one process).
double TreeCpuSeconds(pid_t pid) {
    double seconds_on_cpu = 0;
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    std::ifstream schedstat(task + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (schedstat >> nanoseconds) {
        seconds_on_cpu += static_cast<double>(nanoseconds) * 1e-9;
    }
    std::ifstream children(task + "/children");
    for (pid_t child = 0; children >> child;) {
        seconds_on_cpu += TreeCpuSeconds(child);
    }
    return seconds_on_cpu;
}

// Whether the screen's bottom row holds a lit pixel of the fire (red leads, blue absent).
bool BottomRowLit(Display* display) {
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XImage* row = XGetImage(display, DefaultRootWindow(display), 0, height - 1,
                            static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (row == nullptr) {
        return false;
    }
    bool lit = false;
    for (int x = 0; x < width && !lit; ++x) {
        const unsigned long pixel = XGetPixel(row, x, 0);
        const unsigned long red = (pixel >> 16) & 0xff;
        const unsigned long blue = pixel & 0xff;
        lit = red > 128 && blue < red;
    }
    XDestroyImage(row);
    return lit;
}

void Cpu(benchmark::State& state, const std::string& command, bool tree) {
    for (auto _ : state) {
        Program program(command);
        std::this_thread::sleep_until(program.Started() + seconds(1));
        const auto cpu_now = [&] {
            return tree ? TreeCpuSeconds(program.Pid()) : program.CpuSeconds();
        };
        const double start_cpu = cpu_now();
        std::this_thread::sleep_until(program.Started() + seconds(1) + kCpuSpan);
        const double cpu = cpu_now() - start_cpu;
        if (!program.Running()) {
            state.SkipWithError(("ended early: " + command).c_str());
            return;
        }
        state.counters["cpu_10s_s"] = cpu;
        state.SetIterationTime(duration<double>(kCpuSpan).count());
    }
}

// From the saver's start to its first frame on the screen: the median and the worst of
// kStarts starts.
void FirstFrame(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        std::vector<double> took;
        for (int start = 0; start < kStarts; ++start) {
            XClearWindow(display, DefaultRootWindow(display));
            XSync(display, False);
            Program saver(kSaver);
            const auto deadline = saver.Started() + seconds(5);
            while (!BottomRowLit(display) && Clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            const auto seen = Clock::now();
            if (seen >= deadline) {
                state.SkipWithError("no frame within 5 s");
                XCloseDisplay(display);
                return;
            }
            took.push_back(duration<double, std::milli>(seen - saver.Started()).count());
        }
        std::sort(took.begin(), took.end());
        state.counters["first_frame_median_ms"] = took[took.size() / 2];
        state.counters["first_frame_worst_ms"] = took.back();
        state.SetIterationTime(1);
    }
    XCloseDisplay(display);
}

BENCHMARK_CAPTURE(Cpu, saver_default_cells, kSaver, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cpu, xflame, std::string("/usr/libexec/xscreensaver/xflame --root"), false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvane::e2e

BENCHMARK_MAIN();
