// Fault reports. The standard error line comes first, so that it is there while the box waits.
#include "platform/win32/fault_report.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/wide.h"

namespace zelvane {

void ReportFault(const std::string& line) {
    std::fprintf(stderr, "Zelvane: %s\n", line.c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, Widen(line).c_str(), L"Zelvane", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace zelvane
