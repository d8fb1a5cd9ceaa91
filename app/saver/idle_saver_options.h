// The command line of zelvane-saver, the saver that an idle manager (swayidle, hypridle,
// xautolock, xss-lock) starts: read with no platform in sight, so that its table of cases runs
// on every build. It takes its options as the hack does: one dash or two, a value after `=` or
// as the next argument.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/saver/cell_size.h"

namespace zelvane {

struct IdleSaverCommandLine {
    std::int16_t cell_size = kDefaultCellSize;
    bool background = false;  // under every window, taking no input, until a signal
    bool help = false;
    // What is wrong with the line, in the user's terms; empty when it was read.
    std::string error;
};

// `arguments` are the program's, without its name. A cell size is a decimal number from 1 to 8;
// the last one given counts. --help anywhere wins over everything else on the line, errors
// included.
IdleSaverCommandLine ReadIdleSaverOptions(std::span<const std::string_view> arguments);

// The usage, one line, said after every error.
extern const char* const kIdleSaverUsage;
// What --help prints: the usage, then a line for each option.
extern const char* const kIdleSaverHelp;

}  // namespace zelvane
