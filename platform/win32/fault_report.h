// Telling the user that the program has to end: one plain line, on standard error and in a
// message box captioned "Zelvane".
#pragma once

#include <string>

namespace zelvane {

// Writes `line` to standard error (where there is one: a console, or a parent that reads it),
// then shows it in a message box and waits for the user to dismiss it.
void ReportFault(const std::string& line);

}  // namespace zelvane
