// A failure of the platform itself to give the program what it needs to start (a display, its
// window): the program cannot run, and reports it like a run-time error, naming the cause.
#pragma once

#include <stdexcept>

namespace zelvane {

class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zelvane
