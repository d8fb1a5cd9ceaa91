// What the savers' command lines share: an option word taken apart, the cell size's value, and
// the pieces their messages are written with.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zelvane {

// One option word: its name without the one or two leading dashes, and the value written after
// `=` in the same word, if any.
struct OptionWord {
    std::string_view name;
    std::optional<std::string_view> attached;
};

// `argument` as an option word; none for a word that does not start with a dash.
std::optional<OptionWord> SplitOptionWord(std::string_view argument);

// --help, -help, --h or -h.
bool IsHelpOption(std::string_view argument);

// The cell size that `value` names, 1 to 8; none, with `error` saying why, for any other value.
std::optional<std::int16_t> ReadCellSizeValue(std::string_view value, std::string& error);

// `text` fit to be shown inside single quotes on one line of a terminal: printable ASCII as it
// is, a quote and a backslash after a backslash, and every other byte as a C escape (\n, \t, ...,
// or three octal digits), so that no argument can end the line or steer the terminal.
std::string Escaped(std::string_view text);

// `text` escaped, between single quotes.
std::string Quoted(std::string_view text);

// The pieces in order, as one string: the savers' messages are built with it. (GCC 12 warns
// falsely of overlapping copies in `"text" + std::string`.)
std::string Join(std::initializer_list<std::string_view> pieces);

}  // namespace zelvane
