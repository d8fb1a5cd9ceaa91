// Telling the user that the program has to end: one plain line, on the console as an error and,
// for a run-time error, in a message box captioned "Zelvane" on the page.
#pragma once

#include <string>

namespace zelvane {

// Writes `line` to the console, then shows it in a message box and waits for the user to
// dismiss it.
void ReportFault(const std::string& line);

// Writes `line` to the console only: for failures before there is anything to show a box on.
void ReportStartFailure(const std::string& line);

}  // namespace zelvane
