#include "platform/shared/twips.h"

namespace zelvane {

// The product is taken in 64 bits, so that no twips count and resolution overflow; half the
// divisor, added with the product's sign before the truncating division, rounds halves outward.
int TwipsToPixels(std::int32_t twips, int dpi) {
    const std::int64_t product = std::int64_t{twips} * dpi;
    const std::int64_t half = product < 0 ? -kTwipsPerInch / 2 : kTwipsPerInch / 2;
    return static_cast<int>((product + half) / kTwipsPerInch);
}

}  // namespace zelvane
