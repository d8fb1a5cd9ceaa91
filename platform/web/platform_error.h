// A failure of the page itself (no canvas to draw on): the program cannot start, and says so in
// one line on the console.
#pragma once

#include <stdexcept>

namespace zelvane {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zelvane
