// Presenting a frame: the 8-to-32-bit blit of the frame surface into a 32-bit top-down bitmap
// (the window's BitBlt; the saver's StretchBlt of a field of cells to a screen, every cell a C x C
// block), beside a plain memcpy of the same 32-bit bytes, the bound that no presentation can beat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bench/memcpy_bound.h"
#include "platform/gdi.h"
#include "render/frame_surface.h"
#include "sim/fire_palette.h"
#include "tests/render/pixel_target.h"

namespace {

using zelvane::FrameSurface;
using zelvane::test::PixelTarget;

// A surface holding a fire-like spread of every heat value.
FrameSurface MakeFrame(std::int16_t width, std::int16_t height) {
    std::optional<FrameSurface> surface =
        FrameSurface::Create(width, height, zelvane::BuildPalette());
    if (!surface) {
        throw std::runtime_error("no frame surface");
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (std::int16_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            row[x] = static_cast<std::uint8_t>(x * 7 + static_cast<std::size_t>(y) * 13);
        }
        surface->WriteRow(y, row);
    }
    return std::move(*surface);
}

void BM_Present(benchmark::State& state) {
    const auto width = static_cast<std::int16_t>(state.range(0));
    const auto height = static_cast<std::int16_t>(state.range(1));
    const FrameSurface frame = MakeFrame(width, height);
    const PixelTarget target(width, height);
    for (auto _ : state) {
        frame.Present(target.Hdc());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}

// Arguments: the screen's width and height and the cell size C; the field is the screen in whole
// cells, as the saver divides it.
void BM_PresentCells(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    const auto cell_size = static_cast<std::int16_t>(state.range(2));
    const FrameSurface frame = MakeFrame(static_cast<std::int16_t>(width / cell_size),
                                         static_cast<std::int16_t>(height / cell_size));
    const PixelTarget target(width, height);
    for (auto _ : state) {
        frame.PresentCells(target.Hdc(), cell_size, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}

void BM_MemcpyBound(benchmark::State& state) {
    zelvane::bench::CopyThirtyTwoBitFrame(state);
}

}  // namespace

BENCHMARK(BM_Present)->Args({401, 112})->Args({1920, 1080});
BENCHMARK(BM_PresentCells)
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 5})
    ->ArgNames({"width", "height", "cell"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBound)->Args({401, 112})->Args({1920, 1080})->Args({3840, 2160});
