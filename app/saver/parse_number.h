// The one reading of a number on the savers' command lines.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace zelvane {

// `text` as a whole number in `base`, that fits in `Number`: digits alone, with nothing before
// or after them (no space, no sign for an unsigned `Number`, no 0x); nothing otherwise.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
    if (text.empty()) {
        return std::nullopt;
    }
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value, base);
    if (fault != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zelvane
