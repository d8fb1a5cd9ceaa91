// Fault reports. The standard error line comes first, so that it is there while the box waits.
#include "platform/linux/fault_report.h"

#include <SDL.h>

#include <cstdio>

namespace zelvane {

void ReportFault(const std::string& line, bool display_answered) {
    std::fprintf(stderr, "Zelvane: %s\n", line.c_str());
    std::fflush(stderr);
    // Without a display SDL would still try its other ways to show a box (a helper program
    // among them), which can only fail, and may say so on standard error.
    if (display_answered) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zelvane", line.c_str(), nullptr);
    }
}

}  // namespace zelvane
