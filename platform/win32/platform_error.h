// A failure of the system itself to give the program what it needs to start (its window class,
// its window): reported like a run-time error, with the system's own reason.
#pragma once

#include <stdexcept>
#include <string>

namespace zelvane {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `what` failed, with the text of GetLastError's code.
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace zelvane
