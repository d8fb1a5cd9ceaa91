// The command line of the XScreenSaver hack, read with no platform in sight so that the table of
// cases runs on every build. The hacks that ship with XScreenSaver take their options with one
// dash or two, and the daemon names the window to draw on in XSCREENSAVER_WINDOW.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/saver/cell_size.h"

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
    // The window as it was written (decimal or hex), and whether it was XSCREENSAVER_WINDOW's.
    std::string window_text;
    bool window_from_environment = false;
    // Whether XSCREENSAVER_WINDOW names the window drawn on, alone or beside a --window-id of the
    // same window (as the settings' preview is started): XScreenSaver's full-screen window or its
    // preview, which shows the fire at the screen's proportions.
    bool xscreensaver_window = false;
    std::int16_t cell_size = kDefaultCellSize;
    bool frame_rate = false;             // --fps
    std::optional<std::string> display;  // --display; $DISPLAY when none
    bool help = false;
};

struct HackCommandLine {
    HackOptions options;
    // What is wrong with the line, in the user's terms; empty when it was read.
    std::string error;
};

// `arguments` are the program's, without its name; `xscreensaver_window` the variable's value,
// when it is set. The last of --root, --window and --window-id counts, and the last of --fps and
// --no-fps. A value follows its option as the next argument or after `=`. A window id is decimal
// or 0x hex, non-zero, and fits an X resource id (32 bits); a cell size is a decimal number from
// 1 to 8. --help anywhere wins over everything else on the line, errors included. XScreenSaver's
// common options that mean nothing for a true-colour fire (--visual V, --install, --noinstall,
// --mono) are taken and left unused.
HackCommandLine ReadHackOptions(std::span<const std::string_view> arguments,
                                std::optional<std::string_view> xscreensaver_window);

// The window the options name, for a message: "window 12345 (0x3039)", as it was written and in
// the hex that X tools print, or "window 0x3039 (XSCREENSAVER_WINDOW)".
std::string DescribeWindow(const HackOptions& options);

// The usage, one line, said after every error.
extern const char* const kHackUsage;
// What --help prints: the usage, then a line for each option.
extern const char* const kHackHelp;

}  // namespace zelvane
