// Fault reports. The standard error line comes first, so that it is there while the box waits.
#include "platform/sdl/fault_report.h"

#include <SDL.h>

#include <cstdio>

namespace zelvane {

void ReportStartFailure(const std::string& line) {
    std::fprintf(stderr, "Zelvane: %s\n", line.c_str());
    std::fflush(stderr);
}

void ReportFault(const std::string& line) {
    ReportStartFailure(line);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zelvane", line.c_str(), nullptr);
}

}  // namespace zelvane
