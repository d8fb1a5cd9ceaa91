// Telling the user that the program has to end: one plain line, in a message box captioned
// "Zelvane" and on standard error.
#pragma once

#include <string>

namespace zelvane {

// Writes `line` to standard error, then shows it in a message box and waits for the user to
// dismiss it. Without a display only the standard error line appears.
void ReportFault(const std::string& line);

// Writes `line` to standard error only: for failures before there is anything to show a box on.
void ReportStartFailure(const std::string& line);

}  // namespace zelvane
