// One frame of the screen saver, whole: the heat rule over the field of cells, its rows made in a
// rolling field and written straight into the frame surface's 8-bit section, and the surface
// presented at the cell size (every cell a C x C block, the saver's own call) into a 32-bit target
// of the screen's size; beside a memcpy of that 32-bit frame, the bound that no frame can beat. The
// parts are measured alone too, so that a change shows where it helped.
//
// Arguments: screen width, screen height, cell size C. The field is the screen divided into
// whole cells, as the saver divides it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/saver/cell_size.h"
#include "bench/memcpy_bound.h"
#include "platform/gdi.h"
#include "render/frame_surface.h"
#include "sim/fire_palette.h"
#include "sim/random.h"
#include "sim/rolling_heat_field.h"
#include "tests/render/pixel_target.h"

namespace {

zelvane::FrameSurface MakeSurface(std::int16_t width, std::int16_t height) {
    std::optional<zelvane::FrameSurface> surface =
        zelvane::FrameSurface::Create(width, height, zelvane::BuildPalette());
    if (!surface) {
        throw std::runtime_error("no frame surface");
    }
    return std::move(*surface);
}

// The saver's state for one screen and cell size, and the three steps of its frame.
class SaverFrame {
public:
    explicit SaverFrame(const benchmark::State& state)
        : screen_width_(static_cast<std::int32_t>(state.range(0))),
          screen_height_(static_cast<std::int32_t>(state.range(1))),
          cell_size_(static_cast<std::int32_t>(state.range(2))),
          width_(static_cast<std::int16_t>(screen_width_ / cell_size_)),
          height_(static_cast<std::int16_t>(screen_height_ / cell_size_)),
          field_(width_, height_),
          random_(1),
          surface_(MakeSurface(width_, height_)),
          target_(screen_width_, screen_height_) {
        for (int warm = 0; warm < 100; ++warm) {  // flames up, not a black field
            ComputeRows();
        }
    }

    // As the saver's animation loop does it: each row computed and written into the surface.
    void ComputeRows() {
        for (std::int16_t y = static_cast<std::int16_t>(height_ - 1); y >= 0; --y) {
            field_.ComputeRow(y, random_);
            surface_.WriteRow(y, field_.Row(y));
        }
    }

    void Present() {
        surface_.PresentCells(target_.Hdc(), static_cast<std::int16_t>(cell_size_), 0);
    }

    std::int64_t TargetBytes() const { return std::int64_t{screen_width_} * screen_height_ * 4; }

private:
    std::int32_t screen_width_;
    std::int32_t screen_height_;
    std::int32_t cell_size_;
    std::int16_t width_;
    std::int16_t height_;
    zelvane::RollingHeatField field_;
    zelvane::Random random_;
    zelvane::FrameSurface surface_;
    zelvane::test::PixelTarget target_;
};

void BM_SaverFrame(benchmark::State& state) {
    SaverFrame frame(state);
    for (auto _ : state) {
        frame.ComputeRows();
        frame.Present();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * frame.TargetBytes());
}

void BM_SaverRows(benchmark::State& state) {
    SaverFrame frame(state);
    for (auto _ : state) {
        frame.ComputeRows();
        benchmark::ClobberMemory();
    }
}

void BM_SaverPresent(benchmark::State& state) {
    SaverFrame frame(state);
    for (auto _ : state) {
        frame.Present();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * frame.TargetBytes());
}

// The 32-bit frame of the screen copied once; the cell size does not enter.
void BM_FrameMemcpy(benchmark::State& state) {
    zelvane::bench::CopyThirtyTwoBitFrame(state);
}

// The same frame written once, nothing read: the floor of any presentation of it.
void BM_FrameFill(benchmark::State& state) {
    zelvane::bench::FillThirtyTwoBitFrame(state);
}

void Screens(benchmark::internal::Benchmark* b) {
    for (const std::int64_t cell_size :
         {std::int64_t{zelvane::kDefaultCellSize}, std::int64_t{1}}) {
        b->Args({1920, 1080, cell_size})->Args({3840, 2160, cell_size});
    }
    b->ArgNames({"width", "height", "cell"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaverFrame)->Apply(Screens);
BENCHMARK(BM_SaverRows)->Apply(Screens);
BENCHMARK(BM_SaverPresent)->Apply(Screens);
BENCHMARK(BM_FrameMemcpy)->Apply(Screens);
BENCHMARK(BM_FrameFill)->Apply(Screens);

}  // namespace
