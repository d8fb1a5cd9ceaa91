// One frame of the screen saver, whole: the heat rule over the field of cells, its rows written
// straight into the frame surface's 8-bit section (the saver keeps no frame grid), and the surface
// presented at the cell size (every cell a C x C block, the saver's own call) into a 32-bit target
// of the screen's size; beside a memcpy of that 32-bit frame, the bound that no frame can beat. The
// parts are measured alone too, so that a change shows where it helped.
//
// Arguments: screen width, screen height, cell size C. The field is the screen divided into
// whole cells, as the saver divides it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/saver/cell_size.h"
#include "platform/gdi.h"
#include "render/frame_surface.h"
#include "render/section_description.h"
#include "sim/fire_palette.h"
#include "sim/heat_field.h"
#include "sim/random.h"

namespace {

// A memory context holding a top-down 32-bit section of the screen's size: a window's kind of
// target.
class Target {
public:
    Target(std::int32_t width, std::int32_t height) {
        const zelvane::SectionDescription description =
            zelvane::DescribeSection(width, -height, 32);
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        section_ = CreateDIBSection(dc_, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dc_ == nullptr || section_ == nullptr) {
            throw std::runtime_error("no section");
        }
        previous_ = SelectObject(dc_, section_);
    }
    ~Target() {
        SelectObject(dc_, previous_);
        DeleteObject(section_);
        DeleteDC(dc_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    HDC Hdc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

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
    zelvane::HeatField field_;
    zelvane::Random random_;
    zelvane::FrameSurface surface_;
    Target target_;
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
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<std::uint8_t> source(bytes, 1);
    std::vector<std::uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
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

}  // namespace
