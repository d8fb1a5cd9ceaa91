// The one line that reports an exception which reached the program's entry, whatever its kind.
#pragma once

#include <string>

namespace zelvane {

// For the exception being handled (call it only inside a catch block): its own message, or
// words for the kinds that carry none of their own.
std::string CurrentExceptionText();

}  // namespace zelvane
