// Overflow-checked arithmetic for the 16- and 32-bit signed sizes, counters and offsets of the
// program, plus the index and size checks. A result that does not fit its type raises
// RuntimeError instead of wrapping: Add<std::int16_t>(height, 1), Mul<std::int32_t>(y, width).
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "base/runtime_error.h"

namespace zelvane {

// Up to 32 bits, so that every sum, difference and product is exact in 64 bits.
template <class T>
concept CheckedInteger = std::signed_integral<T> && sizeof(T) <= sizeof(std::int32_t);

namespace detail {
[[noreturn]] void ThrowOverflow(std::int64_t a, char op, std::int64_t b, int bits);
[[noreturn]] void ThrowNarrowing(std::int64_t value, int bits);

template <CheckedInteger T>
constexpr bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

template <CheckedInteger T>
constexpr T Checked(std::int64_t a, char op, std::int64_t b, std::int64_t exact) {
    if (!Fits<T>(exact)) {
        ThrowOverflow(a, op, b, std::numeric_limits<T>::digits + 1);
    }
    return static_cast<T>(exact);
}
}  // namespace detail

template <CheckedInteger T>
constexpr T Add(T a, T b) {
    return detail::Checked<T>(a, '+', b, std::int64_t{a} + b);
}

template <CheckedInteger T>
constexpr T Sub(T a, T b) {
    return detail::Checked<T>(a, '-', b, std::int64_t{a} - b);
}

template <CheckedInteger T>
constexpr T Mul(T a, T b) {
    return detail::Checked<T>(a, '*', b, std::int64_t{a} * b);
}

// Converts to the narrower type T, raising if the value does not fit.
template <CheckedInteger T>
constexpr T Narrow(std::int64_t value) {
    if (!detail::Fits<T>(value)) {
        detail::ThrowNarrowing(value, std::numeric_limits<T>::digits + 1);
    }
    return static_cast<T>(value);
}

// Raises unless 0 <= index < count; `what` names the index in the message ("row", "column").
void CheckIndex(std::int32_t index, std::int32_t count, const char* what);

// Raises unless size >= 1; `what` names the size in the message ("width", "height").
void CheckSize(std::int32_t size, const char* what);

}  // namespace zelvane
