// Size conversion with the program's rounding rule: to nearest, halves to even (the default
// floating-point rounding mode, which the program never changes), then checked into 16 bits.
#include "app/pixel_size.h"

#include <cmath>
#include <cstdio>

#include "sim/checked.h"
#include "sim/runtime_error.h"

namespace zelvane {

std::int16_t ToPixelCount(float pixels) {
    const double rounded = std::nearbyint(static_cast<double>(pixels));
    // Far outside 16 bits (or not a number), the value must not reach the integer conversion.
    if (!(std::fabs(rounded) <= 65536.0)) {
        // %g is what a stream writes for a float by default; a stream would bring in the whole
        // locale library, several times the program's size in a WebAssembly build.
        char message[64];
        std::snprintf(message, sizeof message, "Arithmetic overflow: %g does not fit in 16 bits",
                      static_cast<double>(pixels));
        throw RuntimeError(message);
    }
    return Narrow<std::int16_t>(static_cast<std::int64_t>(rounded));
}

}  // namespace zelvane
