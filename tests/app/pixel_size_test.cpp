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

struct Message {
    float pixels;
    const char* line;
};

void PrintTo(const Message& message, std::ostream* out) {
    *out << message.line;
}

class PixelSizeMessage : public testing::TestWithParam<Message> {};

// The value is written as a stream writes a float by default, on every platform alike.
TEST_P(PixelSizeMessage, IsOneLineNamingTheValue) {
    try {
        ToPixelCount(GetParam().pixels);
        FAIL() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(), GetParam().line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelSizeMessage,
    testing::Values(Message{40000.0f, "Arithmetic overflow: 40000 does not fit in 16 bits"},
                    Message{70000.5f, "Arithmetic overflow: 70000.5 does not fit in 16 bits"},
                    Message{-70000.5f, "Arithmetic overflow: -70000.5 does not fit in 16 bits"},
                    // Near 16 bits the rounded count is what overflows, named as an integer.
                    Message{32767.5f, "Arithmetic overflow: 32768 does not fit in 16 bits"},
                    Message{1234567.0f, "Arithmetic overflow: 1.23457e+06 does not fit in 16 bits"},
                    Message{1e30f, "Arithmetic overflow: 1e+30 does not fit in 16 bits"},
                    Message{std::numeric_limits<float>::infinity(),
                            "Arithmetic overflow: inf does not fit in 16 bits"},
                    Message{-std::numeric_limits<float>::infinity(),
                            "Arithmetic overflow: -inf does not fit in 16 bits"},
                    Message{std::numeric_limits<float>::quiet_NaN(),
                            "Arithmetic overflow: nan does not fit in 16 bits"}));

}  // namespace
}  // namespace zelvane
