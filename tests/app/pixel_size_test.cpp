// The window-size conversion: halves to even, and a run-time error outside 16 bits.
#include "app/pixel_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "base/runtime_error.h"

namespace zelvane {
namespace {

struct Rounding {
    float pixels;
    std::int16_t expected;
};

void PrintTo(const Rounding& rounding, std::ostream* out) {
    *out << rounding.pixels << " -> " << rounding.expected;
}

// The side the conversions below stand for: the window's width asked for at a resolution that
// makes it 32769 pixels wide.
constexpr WindowSide kWide{"width", 6015, 7845};

class PixelSizeRounds : public testing::TestWithParam<Rounding> {};

TEST_P(PixelSizeRounds, ToNearestWithHalvesToEven) {
    EXPECT_EQ(ToPixelCount(GetParam().pixels, kWide), GetParam().expected) << GetParam().pixels;
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelSizeRounds,
                         testing::Values(Rounding{0.0f, 0}, Rounding{0.5f, 0}, Rounding{1.5f, 2},
                                         Rounding{2.5f, 2}, Rounding{-0.5f, 0}, Rounding{-1.5f, -2},
                                         Rounding{0.49f, 0}, Rounding{0.51f, 1},
                                         Rounding{401.0f, 401}, Rounding{112.0f, 112},
                                         Rounding{32767.0f, 32767}, Rounding{32766.5f, 32766},
                                         Rounding{-32768.0f, -32768}, Rounding{-32768.5f, -32768}));

struct Overflow {
    float pixels;
    const char* named;  // how the message writes the count
};

void PrintTo(const Overflow& overflow, std::ostream* out) {
    *out << overflow.pixels << " named " << overflow.named;
}

class PixelSizeOverflows : public testing::TestWithParam<Overflow> {};

// Every value outside 16 bits raises the run-time error, whose one line says which side of the
// window overflowed and what asked for it. Up to twice the 16-bit range the rounded count is
// named, as an integer; past it (and for infinities and not-a-number) the value itself, as a
// stream writes a float by default, on every platform alike.
TEST_P(PixelSizeOverflows, RaisesARuntimeErrorNamingTheCountAndTheResolution) {
    try {
        ToPixelCount(GetParam().pixels, kWide);
        FAIL() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.what(), std::string("Arithmetic overflow: the window's width of ") +
                                    GetParam().named +
                                    " pixels does not fit in 16 bits (6015 twips at the "
                                    "display's resolution of 7845 dpi)");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelSizeOverflows,
                         testing::Values(Overflow{32767.5f, "32768"}, Overflow{32768.0f, "32768"},
                                         Overflow{32769.0f, "32769"}, Overflow{-32769.0f, "-32769"},
                                         Overflow{-32769.5f, "-32770"}, Overflow{40000.0f, "40000"},
                                         Overflow{40000.5f, "40000"}, Overflow{-40000.5f, "-40000"},
                                         Overflow{65535.5f, "65536"}, Overflow{65536.0f, "65536"},
                                         Overflow{-65536.5f, "-65536"},
                                         Overflow{65537.5f, "65537.5"},
                                         Overflow{70000.5f, "70000.5"},
                                         Overflow{-70000.5f, "-70000.5"},
                                         Overflow{1234567.0f, "1.23457e+06"},
                                         Overflow{1e30f, "1e+30"}, Overflow{-1e30f, "-1e+30"},
                                         Overflow{std::numeric_limits<float>::infinity(), "inf"},
                                         Overflow{-std::numeric_limits<float>::infinity(), "-inf"},
                                         Overflow{std::numeric_limits<float>::quiet_NaN(), "nan"}));

// The side, its twips and the resolution are the caller's, whichever they are.
TEST(PixelSizeMessage, NamesTheSideItsTwipsAndTheResolution) {
    const struct {
        float pixels;
        WindowSide side;
        const char* line;
    } cases[] = {
        {32769.0f,
         {"width", 6015, 7845},
         "Arithmetic overflow: the window's width of 32769 pixels does not fit in 16 bits (6015 "
         "twips at the display's resolution of 7845 dpi)"},
        {40000.0f,
         {"height", 1680, 34286},
         "Arithmetic overflow: the window's height of 40000 pixels does not fit in 16 bits (1680 "
         "twips at the display's resolution of 34286 dpi)"},
    };
    for (const auto& c : cases) {
        try {
            ToPixelCount(c.pixels, c.side);
            ADD_FAILURE() << "no error raised for " << c.pixels;
        } catch (const RuntimeError& error) {
            EXPECT_STREQ(error.what(), c.line);
        }
    }
}

}  // namespace
}  // namespace zelvane
