// The options one after another; the first thing wrong ends the reading.
#include "app/saver/idle_saver_options.h"

#include <algorithm>
#include <optional>

#include "app/saver/option_words.h"

namespace zelvane {

// Reads the idle saver's arguments into a cell size and two switches, or an error message. A help
// option answers before the rest is looked at; otherwise a Reader walks the words by a shared
// index, and the first refusal ends the walk with its message in the result.
const char* const kIdleSaverUsage = "usage: zelvane-saver [--cell-size N] [--background] [--help]";

const char* const kIdleSaverHelp =
    "usage: zelvane-saver [--cell-size N] [--background] [--help]\n"
    "An animated fire over every screen until the first key, click or move of the pointer,\n"
    "for an idle manager to start (swayidle, hypridle, xautolock, xss-lock). It locks nothing.\n"
    "  --cell-size N    the side of a fire cell in pixels, 1 to 8 (default 5)\n"
    "  --background     draw under every window and take no input (on X11 the root window),\n"
    "                   until a signal ends it\n"
    "  --help           print this and end\n";

namespace {

struct Reader {
    std::span<const std::string_view> arguments;
    std::size_t next = 0;
    IdleSaverCommandLine line;

    bool Fail(std::string what) {
        line.error = std::move(what);
        return false;
    }

    bool ReadCellSize(std::optional<std::string_view> attached) {
        if (!attached && next == arguments.size()) {
            return Fail("--cell-size needs a value");
        }
        // Only a value in the next argument moves next; the check above has made sure there is
        // one.
        const std::string_view value = attached ? *attached : arguments[next++];
        const std::optional<std::int16_t> size = ReadCellSizeValue(value, line.error);
        if (!size) {
            return false;
        }
        line.cell_size = *size;
        return true;
    }

    bool ReadOne(std::string_view argument) {
        const std::optional<OptionWord> word = SplitOptionWord(argument);
        // A lone dash names no option, so it is reported as a stray argument rather than an
        // unknown option.
        if (!word || argument == "-") {
            return Fail(Join({"unexpected argument ", Quoted(argument)}));
        }
        const auto [name, attached] = *word;
        if (name == "cell-size") {
            return ReadCellSize(attached);
        }
        // Takes no value: `--background=1` falls through to the unknown option error.
        if (name == "background" && !attached) {
            line.background = true;
            return true;
        }
        return Fail(Join({"unknown option ", Quoted(argument)}));
    }
};

}  // namespace

IdleSaverCommandLine ReadIdleSaverOptions(std::span<const std::string_view> arguments) {
    // The help result keeps its other fields at their defaults, and errors elsewhere on the line
    // are not reached.
    if (std::any_of(arguments.begin(), arguments.end(), IsHelpOption)) {
        IdleSaverCommandLine help;
        help.help = true;
        return help;
    }
    Reader reader{arguments, 0, {}};
    while (reader.next < arguments.size()) {
        if (!reader.ReadOne(arguments[reader.next++])) {
            // Options read before the fault stay set in the returned line, so its error has to be
            // looked at first.
            return reader.line;
        }
    }
    return reader.line;
}

}  // namespace zelvane
