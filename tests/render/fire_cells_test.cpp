// The fire at a cell size: for one seed, the picture ShowCells presents at cell size C (its rows
// from a rolling field) is the picture Show presents of the same field (from a whole one), frame
// after frame, with every pixel a C x C block placed below the top
// rows it is asked to leave, and nothing drawn beyond the field's blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/fire.h"
#include "tests/render/gdi_fixtures.h"
#include "tests/render/runtime_fixtures.h"

namespace zelvane {
namespace {

using test::KnownClock;
using test::kUntouched;
using test::PixelTarget;
using test::PumpHook;
using test::SleepObserver;

constexpr std::uint64_t kSeed = 20240611;

// Three frames of the field, presented by `show`: halted at the first pump of the fourth.
template <class ShowFrames>
void RunThreeFrames(Fire& fire, std::int16_t height, ShowFrames show) {
    constexpr std::int32_t kFrames = 3;
    const KnownClock clock([] { return kSeed; });
    const SleepObserver no_waiting([](std::uint32_t) {});
    std::int32_t pumps = 0;
    PumpHook hook([&] {
        if (++pumps == kFrames * height + 1) {
            fire.Halt();
        }
    });
    show();
    ASSERT_EQ(pumps, kFrames * height + 1);
}

TEST(FireCells, EveryCellIsASquareBlockOfTheFieldsPicture) {
    const struct {
        std::int16_t width, height, cell_size;
        std::int32_t top;
    } cases[] = {
        {24, 16, 1, 0}, {24, 16, 2, 0}, {13, 7, 3, 2}, {16, 9, 5, 4},
        {9, 5, 8, 7},   {1, 4, 4, 1},   {7, 1, 2, 0},  {6, 2, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " cells of " +
                     std::to_string(c.cell_size) + " below " + std::to_string(c.top));
        Fire fire;
        PixelTarget field(c.width, c.height);
        RunThreeFrames(fire, c.height, [&] { fire.Show(field.Hdc(), c.width, c.height); });

        // One pixel more each way than the blocks cover: the stretch must stop at their edge.
        PixelTarget cells(c.width * c.cell_size + 1, c.top + c.height * c.cell_size + 1);
        RunThreeFrames(fire, c.height,
                       [&] { fire.ShowCells(cells.Hdc(), c.width, c.height, c.cell_size, c.top); });

        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < cells.Height(); ++y) {
            for (std::int32_t x = 0; x < cells.Width(); ++x) {
                const std::int32_t column = x / c.cell_size;
                const std::int32_t row = (y - c.top) / c.cell_size;
                const bool inside = y >= c.top && column < c.width && row < c.height;
                const std::uint32_t expected = inside ? field.At(column, row) : kUntouched;
                if (cells.At(x, y) != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex
                                  << cells.At(x, y) << ", not " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A halt before the first frame is complete leaves the target as it was, as it does for Show.
TEST(FireCells, HaltDuringTheFirstFrameDrawsNothing) {
    Fire fire;
    PixelTarget target(40, 30);
    std::int32_t pumps = 0;
    PumpHook hook([&] {
        if (++pumps == 4) {
            fire.Halt();
        }
    });
    fire.ShowCells(target.Hdc(), 8, 6, 5, 0);
    EXPECT_EQ(pumps, 4);
    EXPECT_TRUE(target.Untouched());
}

}  // namespace
}  // namespace zelvane
