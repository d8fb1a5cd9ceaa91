// Size conversion with the program's rounding rule: to nearest, halves to even (the default
// floating-point rounding mode, which the program never changes), then checked into 16 bits.
#include "app/pixel_size.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/runtime_error.h"

namespace zelvane {
namespace {

// Up to twice the 16-bit range, the rounded count is named, as an integer; past it (and for
// infinities and not-a-number) the value as it came, which no integer conversion may touch.
constexpr double kNamedAsCount = 65536.0;

// The value as a stream prints it by default (six significant digits, as "%g" does), without the
// stream and locale machinery, which would triple the size of the Windows program and more than
// double that of the WebAssembly one.
std::string Formatted(double value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", value);
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

[[noreturn]] void ThrowOverflow(const std::string& pixels, const WindowSide& side) {
    throw RuntimeError("Arithmetic overflow: the window's " + std::string(side.name) + " of " +
                       pixels + " pixels does not fit in 16 bits (" + std::to_string(side.twips) +
                       " twips at the display's resolution of " + std::to_string(side.dpi) +
                       " dpi)");
}

}  // namespace

std::int16_t ToPixelCount(float pixels, const WindowSide& side) {
    const double rounded = std::nearbyint(static_cast<double>(pixels));
    if (!(std::fabs(rounded) <= kNamedAsCount)) {
        ThrowOverflow(Formatted(static_cast<double>(pixels)), side);
    }
    if (rounded < -32768.0 || rounded > 32767.0) {
        ThrowOverflow(Formatted(rounded), side);
    }
    return static_cast<std::int16_t>(rounded);
}

}  // namespace zelvane
