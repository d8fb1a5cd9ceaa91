// The options one after another; the first thing wrong ends the reading.
#include "app/saver/idle_saver_options.h"

#include <algorithm>
#include <optional>

#include "app/saver/hack_options.h"
#include "app/saver/parse_number.h"

namespace zelvane {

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

bool IsHelp(std::string_view argument) {
    return argument == "--help" || argument == "-help" || argument == "--h" || argument == "-h";
}

std::string Quoted(std::string_view text) {
    return Join({"'", Escaped(text), "'"});
}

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
        const std::string_view value = attached ? *attached : arguments[next++];
        const std::optional<std::uint32_t> size = ParseNumber<std::uint32_t>(value);
        if (!size) {
            return Fail(Join({Quoted(value), " is not a cell size"}));
        }
        if (*size < static_cast<std::uint32_t>(kMinCellSize) ||
            *size > static_cast<std::uint32_t>(kMaxCellSize)) {
            return Fail(Join({"the cell size must be from 1 to 8, not ", Escaped(value)}));
        }
        line.cell_size = static_cast<std::int16_t>(*size);
        return true;
    }

    bool ReadOne(std::string_view argument) {
        std::string_view name = argument;
        if (name.starts_with("--")) {
            name.remove_prefix(2);
        } else if (name.starts_with("-") && name.size() > 1) {
            name.remove_prefix(1);
        } else {
            return Fail(Join({"unexpected argument ", Quoted(argument)}));
        }
        std::optional<std::string_view> attached;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "cell-size") {
            return ReadCellSize(attached);
        }
        if (name == "background" && !attached) {
            line.background = true;
            return true;
        }
        return Fail(Join({"unknown option ", Quoted(argument)}));
    }
};

}  // namespace

IdleSaverCommandLine ReadIdleSaverOptions(std::span<const std::string_view> arguments) {
    if (std::any_of(arguments.begin(), arguments.end(), IsHelp)) {
        IdleSaverCommandLine help;
        help.help = true;
        return help;
    }
    Reader reader{arguments, 0, {}};
    while (reader.next < arguments.size()) {
        if (!reader.ReadOne(arguments[reader.next++])) {
            return reader.line;
        }
    }
    return reader.line;
}

}  // namespace zelvane
