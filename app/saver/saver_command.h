// What a screen saver is asked to do: Windows starts every saver with one switch (`/s`, `/p HWND`,
// `/c`, `/c:HWND`, `/a HWND`, or nothing at all), and this reads it, with no platform in sight, so
// that the table of cases runs on every build.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvane {

enum class SaverMode {
    kSettings,        // `/c`, `/c HWND`, or no argument: the settings dialog
    kFullScreen,      // `/s`
    kPreview,         // `/p HWND`: a child of the settings' little monitor picture
    kPasswordChange,  // `/a HWND`: Windows 95 only; nothing to do
    kBad,             // anything else
};

struct SaverCommand {
    SaverMode mode = SaverMode::kBad;
    // The window named after the switch, as the unsigned decimal number it was given as.
    std::optional<std::uint64_t> window;
};

// Switches may start with `/` or `-`, in any case; the handle follows after a colon or after
// white space. `/p` needs a handle, `/s` takes none, `/c` and `/a` may have one. A handle that
// is not a whole unsigned decimal number that fits in 64 bits makes the line bad, as does
// anything left over after it.
SaverCommand ReadSaverCommand(std::string_view line);

// What the saver says, in a message box, to a line it cannot read.
extern const char* const kSaverUsage;

}  // namespace zelvane
