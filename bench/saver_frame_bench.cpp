// One frame of the screen saver, whole: the heat rule over the field of cells, its rows written
// into the 8-bit section, and the section stretched (every cell a C x C block) into a 32-bit
// target of the screen's size; beside a memcpy of that 32-bit frame, the bound that no frame can
// beat. The parts are measured alone too, so that a change shows where it helped.
//
// Arguments: screen width, screen height, cell size C. The field is the screen divided into
// whole cells, as the saver divides it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/gdi.h"
#include "render/section_description.h"
#include "sim/fire_palette.h"
#include "sim/heat_field.h"
#include "sim/random.h"

namespace {

// The saver's default cell size (app/: kDefaultCellSize): the flames die out about 73 cells
// above the bottom, a third of a 1080-pixel screen at 5 pixels a cell.
constexpr std::int64_t kDefaultCellSize = 5;

// A memory context holding a section of the given depth and storage order, its colour table the
// fire palette: the frame surface's kind of section for 8 bits, a window's kind for 32.
class Section {
public:
    Section(std::int32_t width, std::int32_t height, WORD depth)
        : width_(width), height_(height), stride_((width * depth / 8 + 3) / 4 * 4) {
        zelvane::SectionDescription description =
            zelvane::DescribeSection(width, depth == 8 ? height : -height, depth);
        const auto palette = zelvane::BuildPalette();
        for (std::size_t i = 0; i < palette.size(); ++i) {
            RGBQUAD& entry =
                i == 0 ? description.info.bmiColors[0] : description.more_colours[i - 1];
            entry = RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0};
        }
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        section_ = CreateDIBSection(dc_, &description.info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dc_ == nullptr || section_ == nullptr) {
            throw std::runtime_error("no section");
        }
        previous_ = SelectObject(dc_, section_);
        bits_ = static_cast<std::uint8_t*>(bits);
    }
    ~Section() {
        SelectObject(dc_, previous_);
        DeleteObject(section_);
        DeleteDC(dc_);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    HDC Hdc() const { return dc_; }

    // As the frame surface writes a row: picture row y into the bottom-up block.
    void WriteRow(std::int16_t y, std::span<const std::uint8_t> cells) {
        std::memcpy(bits_ + (height_ - 1 - y) * stride_, cells.data(), cells.size());
    }

private:
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint8_t* bits_ = nullptr;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t stride_;
};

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
          grid_(static_cast<std::size_t>(width_ * height_)),
          section_(width_, height_, 8),
          target_(screen_width_, screen_height_, 32) {
        SetStretchBltMode(target_.Hdc(), COLORONCOLOR);
        for (int warm = 0; warm < 100; ++warm) {  // flames up, not a black field
            ComputeRows();
        }
    }

    // As the animation loop does it: each row computed, kept in the frame's grid and written
    // into the section.
    void ComputeRows() {
        const auto row_length = static_cast<std::size_t>(width_);
        for (std::int16_t y = static_cast<std::int16_t>(height_ - 1); y >= 0; --y) {
            field_.ComputeRow(y, random_);
            const std::span<std::uint8_t> row = std::span<std::uint8_t>(grid_).subspan(
                static_cast<std::size_t>(y) * row_length, row_length);
            const std::span<const std::uint8_t> cells = field_.Row(y);
            std::copy(cells.begin(), cells.end(), row.begin());
            section_.WriteRow(y, row);
        }
    }

    void Present() {
        StretchBlt(target_.Hdc(), 0, 0, width_ * cell_size_, height_ * cell_size_, section_.Hdc(),
                   0, 0, width_, height_, SRCCOPY);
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
    std::vector<std::uint8_t> grid_;
    Section section_;
    Section target_;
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
    for (const std::int64_t cell_size : {kDefaultCellSize, std::int64_t{1}}) {
        b->Args({1920, 1080, cell_size})->Args({3840, 2160, cell_size});
    }
    b->ArgNames({"width", "height", "cell"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaverFrame)->Apply(Screens);
BENCHMARK(BM_SaverRows)->Apply(Screens);
BENCHMARK(BM_SaverPresent)->Apply(Screens);
BENCHMARK(BM_FrameMemcpy)->Apply(Screens);

}  // namespace
