// Telling the user that the program has to end: one plain line, on standard error and in a
// message box captioned "Zelvane".
#pragma once

#include <string>

namespace zelvane {

// Writes `line` to standard error, then, when a display has answered, shows it in a message box
// and waits for the user to dismiss it. Without one only the standard error line appears.
void ReportFault(const std::string& line, bool display_answered);

}  // namespace zelvane
