// Why a display could not be opened, in the user's terms. XOpenDisplay says only that it failed;
// a second attempt through XCB, which Xlib connects over, tells a server that is not there from
// one that answers, and both from a want of memory, which is what low-memory runs meet.
#pragma once

#include <string>

namespace zelvane {

// The line for a failed XOpenDisplay(`name`); `open_errno` is errno as the failure left it.
std::string WhyDisplayDidNotOpen(const std::string& name, int open_errno);

}  // namespace zelvane
