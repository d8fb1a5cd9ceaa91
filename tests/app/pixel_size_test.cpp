// The window-size conversion: halves to even, and a run-time error outside 16 bits.
#include "app/pixel_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "sim/runtime_error.h"

namespace zelvane {
namespace {

struct Rounding {
    float pixels;
    std::int16_t expected;
};

void PrintTo(const Rounding& rounding, std::ostream* out) {
    *out << rounding.pixels << " -> " << rounding.expected;
}

class PixelSizeRounds : public testing::TestWithParam<Rounding> {};

TEST_P(PixelSizeRounds, ToNearestWithHalvesToEven) {
    EXPECT_EQ(ToPixelCount(GetParam().pixels), GetParam().expected) << GetParam().pixels;
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelSizeRounds,
                         testing::Values(Rounding{0.0f, 0}, Rounding{0.5f, 0}, Rounding{1.5f, 2},
                                         Rounding{2.5f, 2}, Rounding{-0.5f, 0}, Rounding{-1.5f, -2},
                                         Rounding{0.49f, 0}, Rounding{0.51f, 1},
                                         Rounding{401.0f, 401}, Rounding{112.0f, 112},
                                         Rounding{32767.0f, 32767}, Rounding{32766.5f, 32766},
                                         Rounding{-32768.0f, -32768}, Rounding{-32768.5f, -32768}));

class PixelSizeOverflows : public testing::TestWithParam<float> {};

TEST_P(PixelSizeOverflows, RaisesRuntimeError) {
    EXPECT_THROW(ToPixelCount(GetParam()), RuntimeError) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelSizeOverflows,
                         testing::Values(32767.5f, 32768.0f, -32769.0f, -32769.5f, 1e30f, -1e30f,
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN()));

TEST(PixelSizeMessage, NamesTheOverflow) {
    try {
        ToPixelCount(40000.0f);
        FAIL() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(), "Arithmetic overflow: 40000 does not fit in 16 bits");
    }
}

}  // namespace
}  // namespace zelvane
