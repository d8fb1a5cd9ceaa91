// The saver's command line, read left to right: a switch letter, then an optional handle.
#include "app/saver/saver_command.h"

#include <cctype>

#include "app/saver/parse_number.h"

namespace zelvane {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Narrows the view from both ends without copying; text that is all white space comes out empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

enum class HandleRule { kNone, kOptional, kRequired };

struct Switch {
    char letter;
    SaverMode mode;
    HandleRule handle;
};

// The letters must be lower case, because FindSwitch lowers only the letter it is given.
constexpr Switch kSwitches[] = {
    {'s', SaverMode::kFullScreen, HandleRule::kNone},
    {'p', SaverMode::kPreview, HandleRule::kRequired},
    {'c', SaverMode::kSettings, HandleRule::kOptional},
    {'a', SaverMode::kPasswordChange, HandleRule::kOptional},
};

const Switch* FindSwitch(char letter) {
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (const Switch& candidate : kSwitches) {
        if (candidate.letter == lower) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

const char* const kSaverUsage =
    "Zelvane Screen Saver accepts one of:\n"
    "  /s          show the fire on the whole screen\n"
    "  /p HWND     show a preview inside window HWND\n"
    "  /c[:HWND]   show the settings (also with no argument)\n"
    "  /a HWND     change the password (nothing to do)\n"
    "A switch may begin with / or -, in either case; HWND is a decimal number, after a space or "
    "a colon.";

// Trims the line, finds the switch in the table, then lets its HandleRule decide whether the rest
// must be absent, may be absent or must hold a number.
SaverCommand ReadSaverCommand(std::string_view line) {
    const SaverCommand bad{SaverMode::kBad, std::nullopt};
    line = Trimmed(line);
    if (line.empty()) {
        return {SaverMode::kSettings, std::nullopt};
    }
    // The length is tested first, so that line[0] and line[1] exist: a lone `/` is bad.
    if (line.size() < 2 || (line[0] != '/' && line[0] != '-')) {
        return bad;
    }
    const Switch* found = FindSwitch(line[1]);
    if (found == nullptr) {
        return bad;
    }
    std::string_view rest = line.substr(2);
    if (rest.empty()) {
        // `/c` alone is settings with no window, while `/p` alone is bad.
        return found->handle == HandleRule::kRequired ? bad : SaverCommand{found->mode, {}};
    }
    // A handle follows one colon, or white space; anything glued to the letter is another word.
    if (rest.front() == ':') {
        // Just one colon goes: `/c::5` leaves `:5`, which fails as a number.
        rest.remove_prefix(1);
    } else if (!IsSpace(rest.front())) {
        return bad;
    }
    // `/s 5` ends here. `/s` with only white space after it does not, since the first trim already
    // left nothing to follow the letter.
    if (found->handle == HandleRule::kNone) {
        return bad;
    }
    // Trimmed again, so `/p   42` and `/c: 42` both give 42. `/c:` leaves an empty text and is
    // bad, although its handle is optional; `/p 12 34` is bad because the number must reach the
    // end.
    const std::optional<std::uint64_t> window = ParseNumber<std::uint64_t>(Trimmed(rest));
    if (!window) {
        return bad;
    }
    return {found->mode, window};
}

}  // namespace zelvane
