// The hack's options, one after another; the first thing wrong ends the reading.
#include "app/hack_options.h"

#include <charconv>
#include <initializer_list>
#include <system_error>

namespace zelvane {

// Turns the argument list and the value of XSCREENSAVER_WINDOW into one HackCommandLine.
// ReadHackOptions drives a Reader, whose ReadOne strips the dashes, splits off a value after `=`
// and hands the two valued options to methods of their own. These methods share the Reader's
// index, its result and the note of whether a target was chosen. The environment is applied last,
// because its effect depends on the target the arguments settled on. A false return from ReadOne
// stops the loop, with the message left in the result's error.
const char* const kHackUsage =
    "usage: zelvane [--root | --window | --window-id ID] [--cell-size N] [--help]";

namespace {

// The pieces in order. (GCC 12 warns falsely of overlapping copies in `"text" + std::string`.)
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// A whole number in `base`, nothing before or after it, that fits in 32 bits.
std::optional<std::uint32_t> ParseNumber(std::string_view text, int base) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no sign for an unsigned value, and it reports a number
    // past 32 bits as a fault. Comparing stop with end refuses trailing text: "12x" stops at the
    // x.
    const auto [stop, fault] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || fault != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
    std::optional<std::uint32_t> id;
    // The prefix is cut off because from_chars does not accept it in base 16; a bare "0x" leaves
    // an empty text, which ParseNumber refuses.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        id = ParseNumber(text.substr(2), 16);
    } else {
        id = ParseNumber(text, 10);
    }
    // An empty optional compares unequal to 0, so a failed parse passes this test and is returned
    // as none all the same.
    if (id == 0u) {
        return std::nullopt;
    }
    return id;
}

struct Reader {
    std::span<const std::string_view> arguments;
    std::size_t next = 0;
    HackCommandLine line;
    bool target_chosen = false;

    bool Fail(std::string what) {
        line.error = std::move(what);
        return false;
    }

    // The value of `name`: after `=` in the same argument, or the next argument.
    std::optional<std::string_view> Value(std::string_view name,
                                          std::optional<std::string_view> attached) {
        if (attached) {
            return attached;
        }
        if (next == arguments.size()) {
            Fail(Join({"--", name, " needs a value"}));
            return std::nullopt;
        }
        // Taken whatever it looks like: in `--window-id --root` the word --root becomes the value
        // and is refused as a window id.
        return arguments[next++];
    }

    // Sets target and window together, so a later --root or --window also clears the id an earlier
    // --window-id left.
    void Choose(HackTarget target, std::optional<std::uint32_t> window) {
        line.options.target = target;
        line.options.window = window;
        target_chosen = true;
    }

    bool ReadWindowId(std::optional<std::string_view> attached) {
        const std::optional<std::string_view> value = Value("window-id", attached);
        if (!value) {
            return false;
        }
        const std::optional<std::uint32_t> id = ParseWindowId(*value);
        if (!id) {
            return Fail(Join({"'", *value, "' is not a window id"}));
        }
        Choose(HackTarget::kGivenWindow, id);
        return true;
    }

    bool ReadCellSize(std::optional<std::string_view> attached) {
        const std::optional<std::string_view> value = Value("cell-size", attached);
        if (!value) {
            return false;
        }
        const std::optional<std::uint32_t> size = ParseNumber(*value, 10);
        if (!size) {
            return Fail(Join({"'", *value, "' is not a cell size"}));
        }
        // Checked in 32 bits before the narrowing: 65537 cast to 16 bits first would turn into 1
        // and pass.
        if (*size < static_cast<std::uint32_t>(kMinCellSize) ||
            *size > static_cast<std::uint32_t>(kMaxCellSize)) {
            return Fail(Join({"the cell size must be from 1 to 8, not ", *value}));
        }
        line.options.cell_size = static_cast<std::int16_t>(*size);
        return true;
    }

    bool ReadOne(std::string_view argument) {
        std::string_view name = argument;
        // Two dashes are tested first, since `--root` also starts with one dash and would be left
        // as `-root`.
        if (name.starts_with("--")) {
            name.remove_prefix(2);
        } else if (name.starts_with("-")) {
            name.remove_prefix(1);
        } else {
            return Fail(Join({"unexpected argument '", argument, "'"}));
        }
        std::optional<std::string_view> attached;
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            // `--window-id=` attaches an empty value, which differs from none: Value returns it
            // rather than taking the next argument.
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "window-id") {
            return ReadWindowId(attached);
        }
        if (name == "cell-size") {
            return ReadCellSize(attached);
        }
        if (attached) {
            // Only the two options above take a value.
        } else if (name == "root") {
            Choose(HackTarget::kRoot, std::nullopt);
            return true;
        } else if (name == "window") {
            Choose(HackTarget::kOwnWindow, std::nullopt);
            return true;
        } else if (name == "help" || name == "h") {
            line.options.help = true;
            return true;
        }
        return Fail(Join({"unknown option '", argument, "'"}));
    }

    // XScreenSaver names its window for a hack started with no window option, and for one started
    // with --root (its window covers the root, as a virtual root); an explicit --window or
    // --window-id is the user's own choice.
    bool ApplyEnvironment(std::optional<std::string_view> xscreensaver_window) {
        const bool wants_it = !target_chosen || line.options.target == HackTarget::kRoot;
        if (!wants_it || !xscreensaver_window || xscreensaver_window->empty()) {
            return true;
        }
        const std::optional<std::uint32_t> id = ParseWindowId(*xscreensaver_window);
        if (!id) {
            return Fail(
                Join({"XSCREENSAVER_WINDOW='", *xscreensaver_window, "' is not a window id"}));
        }
        // With --root the target stays kRoot and only the window is filled in, as its virtual
        // root.
        if (!target_chosen) {
            line.options.target = HackTarget::kGivenWindow;
        }
        line.options.window = id;
        return true;
    }
};

}  // namespace

HackCommandLine ReadHackOptions(std::span<const std::string_view> arguments,
                                std::optional<std::string_view> xscreensaver_window) {
    Reader reader{arguments, 0, {}, false};
    while (reader.next < arguments.size()) {
        // next moves past the option before ReadOne runs, so Value finds the option's value at
        // next.
        if (!reader.ReadOne(arguments[reader.next++])) {
            return reader.line;
        }
    }
    // A failure here has already set line.error, so the returned flag adds nothing.
    reader.ApplyEnvironment(xscreensaver_window);
    return reader.line;
}

}  // namespace zelvane
