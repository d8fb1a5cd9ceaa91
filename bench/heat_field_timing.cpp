// A plain timing loop for the heat field where Google Benchmark is not built: the web build, run
// under Node. It times whole frames the way bench/heat_field_bench.cpp does (BM_Frame_HeatField,
// the same sizes and seed) and prints the time per computed cell:
// the median and the best of ten runs of at least 0.3 s each (a shared machine's noise is large).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "sim/heat_field.h"
#include "sim/random.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint8_t sink = 0;  // read after each run, so that no frame is left uncomputed

struct Timing {
    double median = 0;
    double best = 0;
};

Timing NanosecondsPerCell(std::int16_t width, std::int16_t height, zelvane::Random& random) {
    zelvane::HeatField field(width, height);
    const double cells_per_frame = static_cast<double>(width - 1) * height;
    std::array<double, 10> runs{};
    for (double& per_cell : runs) {
        std::int64_t frames = 0;
        const Clock::time_point start = Clock::now();
        Clock::duration elapsed{};
        do {
            for (auto y = static_cast<std::int16_t>(height - 1); y >= 0; --y) {
                field.ComputeRow(y, random);
            }
            sink = static_cast<std::uint8_t>(sink ^ field.Row(0)[0]);
            ++frames;
            elapsed = Clock::now() - start;
        } while (elapsed < std::chrono::milliseconds(300));
        const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
        per_cell = ns / (cells_per_frame * static_cast<double>(frames));
    }
    std::sort(runs.begin(), runs.end());
    return {(runs[4] + runs[5]) / 2, runs[0]};
}

void Print(const char* name, std::int16_t width, std::int16_t height, Timing timing) {
    std::printf("%s/%d/%d: median %.3f ns per cell, best %.3f\n", name, width, height,
                timing.median, timing.best);
}

}  // namespace

int main() {
    const struct { std::int16_t width, height; } sizes[] = {{401, 112}, {1920, 1080}};
    for (const auto& size : sizes) {
        zelvane::Random random(1);
        Print("HeatField", size.width, size.height,
              NanosecondsPerCell(size.width, size.height, random));
    }
    return sink == 255 ? 1 : 0;
}
