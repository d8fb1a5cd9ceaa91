// The command line of the XScreenSaver hack, read with no platform in sight so that the table of
// cases runs on every build. The hacks that ship with XScreenSaver take their options with one
// dash or two, and the daemon names the window to draw on in XSCREENSAVER_WINDOW.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/cell_size.h"

namespace zelvane {

enum class HackTarget {
    kOwnWindow,    // --window, and the default: an ordinary window of the hack's own
    kRoot,         // --root: the screen's root, or the virtual root XScreenSaver named
    kGivenWindow,  // --window-id ID, or XSCREENSAVER_WINDOW with no option
};

struct HackOptions {
    HackTarget target = HackTarget::kOwnWindow;
    // kGivenWindow: the window. kRoot: the virtual root that XSCREENSAVER_WINDOW names, when it
    // does (XScreenSaver covers the real root with a window of its own and runs `--root` hacks
    // on that); none for the real root.
    std::optional<std::uint32_t> window;
    std::int16_t cell_size = kDefaultCellSize;
    bool help = false;
};

struct HackCommandLine {
    HackOptions options;
    // What is wrong with the line, in the user's terms; empty when it was read.
    std::string error;
};

// `arguments` are the program's, without its name; `xscreensaver_window` the variable's value,
// when it is set. The last of --root, --window and --window-id counts. A value follows its option
// as the next argument or after `=`. A window id is decimal or 0x hex, non-zero, and fits an X
// resource id (32 bits); a cell size is a decimal number from 1 to 8.
HackCommandLine ReadHackOptions(std::span<const std::string_view> arguments,
                                std::optional<std::string_view> xscreensaver_window);

// The usage, one line, said after every error and by --help.
extern const char* const kHackUsage;

}  // namespace zelvane
