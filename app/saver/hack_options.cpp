// The hack's options, one after another; the first thing wrong ends the reading.
#include "app/saver/hack_options.h"

#include <algorithm>
#include <cstdio>

#include "app/saver/option_words.h"
#include "app/saver/parse_number.h"

namespace zelvane {

// Reads the hack's arguments and XSCREENSAVER_WINDOW into a HackCommandLine, and words the chosen
// window for messages. A help option is looked for first and answers alone; otherwise a Reader
// takes the words in order, its methods sharing the position, the result and whether a target was
// chosen. SplitOptionWord gives a word's name and attached value, valued options consume what
// follows them, and the rest go through ReadFlag. The environment comes after the last argument,
// since its part depends on the target chosen by then.
const char* const kHackUsage =
    "usage: zelvane [--root | --window | --window-id ID] [--cell-size N] [--fps] [--display D] "
    "[--help]";

// The range and default of the cell size are written out here, so they have to follow
// kMinCellSize, kMaxCellSize and kDefaultCellSize by hand.
const char* const kHackHelp =
    "usage: zelvane [--root | --window | --window-id ID] [--cell-size N] [--fps] [--display D] "
    "[--help]\n"
    "An animated fire, the screen saver's, for XScreenSaver. Options take one dash or two.\n"
    "  --root           draw on the root window, or on the window XSCREENSAVER_WINDOW names\n"
    "  --window         draw in a window of its own (the default without XSCREENSAVER_WINDOW)\n"
    "  --window-id ID   draw into window ID (decimal or 0x hex)\n"
    "  --cell-size N    the side of a fire cell in pixels, 1 to 8 (default 5)\n"
    "  --fps, --no-fps  show the frame rate in the bottom-left corner, or not (the default)\n"
    "  --display D      draw on X display D (default $DISPLAY)\n"
    "  --visual V, --install, --noinstall, --mono\n"
    "                   taken and ignored: the fire is drawn in the window's own true-colour\n"
    "                   visual, needs no colormap, and has no one-colour form\n"
    "  --help           print this and end\n";

namespace {

bool IsHex(std::string_view text) {
    return text.starts_with("0x") || text.starts_with("0X");
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
    std::optional<std::uint32_t> id;
    if (IsHex(text)) {
        id = ParseNumber<std::uint32_t>(text.substr(2), 16);
    } else {
        id = ParseNumber<std::uint32_t>(text);
    }
    // A failed parse is an empty optional, which is unequal to 0 and so reaches the return below
    // still empty.
    if (id == 0u) {
        return std::nullopt;
    }
    return id;
}

// Options of XScreenSaver's hacks that have no meaning for a true-colour fire.
bool IsUnused(std::string_view name) {
    return name == "install" || name == "noinstall" || name == "mono";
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
        return arguments[next++];
    }

    // Replaces everything known about the window at once, so the last choice leaves nothing of an
    // earlier one: after `--window-id 5 --root` the id and its text are gone.
    void Choose(HackTarget target, std::optional<std::uint32_t> window, std::string_view text) {
        line.options.target = target;
        line.options.window = window;
        line.options.window_text = text;
        line.options.window_from_environment = false;
        target_chosen = true;
    }

    bool ReadWindowId(std::optional<std::string_view> attached) {
        const std::optional<std::string_view> value = Value("window-id", attached);
        if (!value) {
            return false;
        }
        const std::optional<std::uint32_t> id = ParseWindowId(*value);
        if (!id) {
            return Fail(Join({Quoted(*value), " is not a window id"}));
        }
        Choose(HackTarget::kGivenWindow, id, *value);
        return true;
    }

    bool ReadCellSize(std::optional<std::string_view> attached) {
        const std::optional<std::string_view> value = Value("cell-size", attached);
        if (!value) {
            return false;
        }
        // line.error is handed over for the message, so a refusal returns false without going
        // through Fail.
        const std::optional<std::int16_t> size = ReadCellSizeValue(*value, line.error);
        if (!size) {
            return false;
        }
        line.options.cell_size = *size;
        return true;
    }

    // A value that must not be empty; `store` receives it, when there is one to keep.
    bool ReadName(std::string_view name, std::optional<std::string_view> attached,
                  std::optional<std::string>* store) {
        const std::optional<std::string_view> value = Value(name, attached);
        if (!value) {
            return false;
        }
        // Catches `--display=` and an empty next argument, both of which Value passes on as
        // values.
        if (value->empty()) {
            return Fail(Join({"--", name, " needs a value"}));
        }
        // --visual passes null: its value is still consumed, or the next round would read it as an
        // argument of its own.
        if (store != nullptr) {
            *store = std::string(*value);
        }
        return true;
    }

    // False means only that the name is no flag: no error is recorded here, and ReadOne reports
    // the unknown option. ReadOne calls this only with nothing attached, so `--root=1` gets that
    // report too.
    bool ReadFlag(std::string_view name) {
        if (name == "root") {
            Choose(HackTarget::kRoot, std::nullopt, "");
        } else if (name == "window") {
            Choose(HackTarget::kOwnWindow, std::nullopt, "");
        } else if (name == "fps" || name == "no-fps") {
            line.options.frame_rate = name == "fps";
        } else if (!IsUnused(name)) {
            return false;
        }
        return true;
    }

    bool ReadOne(std::string_view argument) {
        const std::optional<OptionWord> word = SplitOptionWord(argument);
        if (!word) {
            return Fail(Join({"unexpected argument ", Quoted(argument)}));
        }
        const auto [name, attached] = *word;
        if (name == "window-id") {
            return ReadWindowId(attached);
        }
        if (name == "cell-size") {
            return ReadCellSize(attached);
        }
        if (name == "display") {
            return ReadName(name, attached, &line.options.display);
        }
        if (name == "visual") {
            return ReadName(name, attached, nullptr);
        }
        // Only the options above take a value.
        if (!attached && ReadFlag(name)) {
            return true;
        }
        return Fail(Join({"unknown option ", Quoted(argument)}));
    }

    // XScreenSaver names its window for a hack started with no window option, and for one started
    // with --root (its window covers the root, as a virtual root); an explicit --window or
    // --window-id is the user's own choice.
    bool ApplyEnvironment(std::optional<std::string_view> xscreensaver_window) {
        const bool wants_it = !target_chosen || line.options.target == HackTarget::kRoot;
        if (!xscreensaver_window || xscreensaver_window->empty()) {
            return true;
        }
        const std::optional<std::uint32_t> id = ParseWindowId(*xscreensaver_window);
        // An explicit choice keeps its window, and the variable only decides the flag. Ids are
        // compared as numbers, so `--window-id 12345` matches 0x3039. A variable that does not
        // parse gives false here, not an error.
        if (!wants_it) {
            line.options.xscreensaver_window = id && id == line.options.window;
            return true;
        }
        if (!id) {
            return Fail(Join(
                {"XSCREENSAVER_WINDOW=", Quoted(*xscreensaver_window), " is not a window id"}));
        }
        // --root keeps its target and gains the window as its virtual root; only a line without a
        // choice becomes kGivenWindow.
        if (!target_chosen) {
            line.options.target = HackTarget::kGivenWindow;
        }
        line.options.window = id;
        line.options.window_text = *xscreensaver_window;
        line.options.window_from_environment = true;
        line.options.xscreensaver_window = true;
        return true;
    }
};

}  // namespace

HackCommandLine ReadHackOptions(std::span<const std::string_view> arguments,
                                std::optional<std::string_view> xscreensaver_window) {
    HackCommandLine help;
    help.options.help = true;
    // Done before any reading, so neither a bad option nor a malformed XSCREENSAVER_WINDOW can
    // keep the help from being shown. The result holds defaults apart from the flag.
    if (std::any_of(arguments.begin(), arguments.end(), IsHelpOption)) {
        return help;
    }
    Reader reader{arguments, 0, {}, false};
    while (reader.next < arguments.size()) {
        // next is advanced before ReadOne runs, so that Value looks for a separate value just
        // after the option.
        if (!reader.ReadOne(arguments[reader.next++])) {
            return reader.line;
        }
    }
    // The returned flag is not needed: a failure has already put its message in line.error.
    reader.ApplyEnvironment(xscreensaver_window);
    return reader.line;
}

std::string DescribeWindow(const HackOptions& options) {
    if (!options.window) {
        return options.target == HackTarget::kRoot ? "the root window" : "the hack's own window";
    }
    char hex[16];
    // Eight hex digits, the prefix and the terminator take 11 characters, so 16 hold any 32-bit
    // id.
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(*options.window));
    std::string text = "window ";
    // Hex text stands alone as it was written, and decimal text gets the hex beside it: 255
    // becomes `window 255 (0xff)`. With no text kept, the formatted hex is shown instead.
    if (options.window_text.empty() || IsHex(options.window_text)) {
        text += options.window_text.empty() ? hex : Escaped(options.window_text);
    } else {
        text += Join({Escaped(options.window_text), " (", hex, ")"});
    }
    if (options.window_from_environment) {
        text += " (XSCREENSAVER_WINDOW)";
    }
    return text;
}

}  // namespace zelvane
