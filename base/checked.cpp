// The messages of the checked operations, kept out of line so the checks stay small.
#include "base/checked.h"

#include <string>

namespace zelvane::detail {

// Takes the operands widened to 64 bits, so one function serves both widths:
// Add<std::int16_t>(32767, 1) reports "32767 + 1 does not fit in 16 bits".
void ThrowOverflow(std::int64_t a, char op, std::int64_t b, int bits) {
    throw RuntimeError("Arithmetic overflow: " + std::to_string(a) + ' ' + op + ' ' +
                       std::to_string(b) + " does not fit in " + std::to_string(bits) + " bits");
}

// The value is the one before conversion, so Narrow<std::int16_t>(40000) names 40000 and not a
// wrapped number.
void ThrowNarrowing(std::int64_t value, int bits) {
    throw RuntimeError("Arithmetic overflow: " + std::to_string(value) + " does not fit in " +
                       std::to_string(bits) + " bits");
}

}  // namespace zelvane::detail

namespace zelvane {

// With a count of 5, index 4 passes and index 5 raises "row 5 is not in 0 to 4".
void CheckIndex(std::int32_t index, std::int32_t count, const char* what) {
    if (index < 0 || index >= count) {
        // A count of 0 or less rejects every index, and has no last index to name.
        const std::string range =
            count > 0 ? "0 to " + std::to_string(count - 1) : std::string("an empty range");
        throw RuntimeError(std::string("Index out of range: ") + what + ' ' +
                           std::to_string(index) + " is not in " + range);
    }
}

void CheckSize(std::int32_t size, const char* what) {
    if (size < 1) {
        throw RuntimeError(std::string("Size below 1: ") + what + " is " + std::to_string(size));
    }
}

}  // namespace zelvane
