// Size conversion with the program's rounding rule: to nearest, halves to even (the default
// floating-point rounding mode, which the program never changes), then checked into 16 bits.
#include "app/pixel_size.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "sim/checked.h"
#include "sim/runtime_error.h"

namespace zelvane {
namespace {

// The value as a stream prints it by default (six significant digits, as "%g" does), without the
// stream and locale machinery, which would triple the size of the Windows program and more than
// double that of the WebAssembly one.
std::string Formatted(float pixels) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(pixels));
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

std::int16_t ToPixelCount(float pixels) {
    const double rounded = std::nearbyint(static_cast<double>(pixels));
    // Far outside 16 bits (or not a number), the value must not reach the integer conversion.
    if (!(std::fabs(rounded) <= 65536.0)) {
        throw RuntimeError("Arithmetic overflow: " + Formatted(pixels) +
                           " does not fit in 16 bits");
    }
    return Narrow<std::int16_t>(static_cast<std::int64_t>(rounded));
}

}  // namespace zelvane
