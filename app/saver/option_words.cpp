// Option words, the cell size's value and the messages' pieces of the savers' command lines.
#include "app/saver/option_words.h"

#include <cstdio>

#include "app/saver/cell_size.h"
#include "app/saver/parse_number.h"

namespace zelvane {

// The name and value in the result are views into the text behind `argument`, so that text must
// outlive the word.
std::optional<OptionWord> SplitOptionWord(std::string_view argument) {
    std::string_view name = argument;
    // Two dashes are tried first, since `--x` also starts with one. A lone `-` or `--` gives an
    // empty name rather than none.
    if (name.starts_with("--")) {
        name.remove_prefix(2);
    } else if (name.starts_with("-")) {
        name.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    OptionWord word{name, std::nullopt};
    // Only the first `=` splits: `--a=b=c` gives the name `a` and the value `b=c`. `--a=` attaches
    // an empty value, which is not the same as no value.
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        word.attached = name.substr(equals + 1);
        word.name = name.substr(0, equals);
    }
    return word;
}

bool IsHelpOption(std::string_view argument) {
    return argument == "--help" || argument == "-help" || argument == "--h" || argument == "-h";
}

std::optional<std::int16_t> ReadCellSizeValue(std::string_view value, std::string& error) {
    // Reading into 32 bits lets 40000 reach the range message below; `-1`, an empty value or
    // 4294967296 fails here instead.
    const std::optional<std::uint32_t> size = ParseNumber<std::uint32_t>(value);
    if (!size) {
        error = Join({Quoted(value), " is not a cell size"});
        return std::nullopt;
    }
    if (*size < static_cast<std::uint32_t>(kMinCellSize) ||
        *size > static_cast<std::uint32_t>(kMaxCellSize)) {
        error = Join({"the cell size must be from 1 to 8, not ", Escaped(value)});
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*size);
}

std::string Escaped(std::string_view text) {
    // The control characters C writes with a letter, and the two that quoting needs.
    constexpr std::string_view kPlain = "\a\b\t\n\v\f\r\\'";
    // Matches kPlain place by place: the index found there picks the letter here, so the two must
    // change together.
    constexpr std::string_view kLetters = "abtnvfr\\'";
    std::string escaped;
    for (const char c : text) {
        // Unsigned, so that a byte from 0x80 up is not negative where char is signed, which would
        // print more than three octal digits.
        const auto byte = static_cast<unsigned char>(c);
        if (const std::size_t named = kPlain.find(c); named != std::string_view::npos) {
            escaped += '\\';
            escaped += kLetters[named];
        } else if (byte >= 0x20 && byte < 0x7f) {
            escaped += c;
        } else {
            char octal[8];
            // Always three digits, so that a digit after the byte stays apart from it: 0x1b then
            // `1` becomes `\0331`.
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            escaped += octal;
        }
    }
    return escaped;
}

std::string Quoted(std::string_view text) {
    // The escaped temporary lives until the whole expression ends, so the view of it is still good
    // while Join copies.
    return Join({"'", Escaped(text), "'"});
}

std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace zelvane
