// Whole frames of the heat field, as the program computes them (the generator's whole units and
// the integer rule), against a literal per-cell version of the same rule: the standard Mersenne
// Twister and the rule's definition (AveragedCells and PlainHeatRule) for every cell.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "sim/heat_field.h"
#include "sim/heat_rule.h"
#include "sim/random.h"

namespace {

// The rule written out cell by cell, as it is defined.
class ReferenceField {
public:
    ReferenceField(int width, int height)
        : width_(width),
          height_(height),
          cells_(static_cast<std::size_t>(width * (height + 1)), 0),
          engine_(1) {
        for (int x = 0; x < width; ++x) {
            cells_[Index(height * width + x)] = 255;
        }
    }

    void ComputeFrame() {
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_ - 1; ++x) {
                const int index = y * width_ + x;
                const float r = distribution_(engine_);
                int s = 0;
                for (const std::int32_t averaged : zelvane::AveragedCells(index, width_)) {
                    s += cells_[Index(averaged)];
                }
                cells_[Index(index)] = zelvane::PlainHeatRule(s, r);
            }
        }
    }

    const std::uint8_t* Cells() const { return cells_.data(); }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    int width_;
    int height_;
    std::vector<std::uint8_t> cells_;
    std::mt19937 engine_;
    std::uniform_real_distribution<float> distribution_{0.0f, 1.0f};
};

// Items are computed cells, (width - 1) per row; per_cell shows the time each one took.
void SetCells(benchmark::State& state, int width, int height) {
    const auto cells = static_cast<std::int64_t>(state.iterations()) * (width - 1) * height;
    state.SetItemsProcessed(cells);
    state.counters["per_cell"] = benchmark::Counter(
        static_cast<double>(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame_Reference(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    ReferenceField field(width, height);
    for (auto _ : state) {
        field.ComputeFrame();
        benchmark::DoNotOptimize(field.Cells());
        benchmark::ClobberMemory();
    }
    SetCells(state, width, height);
}

void BM_Frame_HeatField(benchmark::State& state) {
    zelvane::Random random(1);
    const auto width = static_cast<std::int16_t>(state.range(0));
    const auto height = static_cast<std::int16_t>(state.range(1));
    zelvane::HeatField field(width, height);
    for (auto _ : state) {
        for (std::int16_t y = static_cast<std::int16_t>(height - 1); y >= 0; --y) {
            field.ComputeRow(y, random);
        }
        benchmark::DoNotOptimize(field.Row(0).data());
        benchmark::ClobberMemory();
    }
    SetCells(state, width, height);
}

// The window's own size, full HD and 4K.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({401, 112})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Frame_Reference)->Apply(Sizes);
BENCHMARK(BM_Frame_HeatField)->Apply(Sizes);

}  // namespace
