// A failure of the platform itself (no display, no window): the program cannot start, and says
// so in one line on standard error.
#pragma once

#include <stdexcept>

namespace zelvane {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zelvane
