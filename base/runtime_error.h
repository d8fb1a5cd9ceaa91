// The one exception the program raises for faults found at run time: arithmetic that overflows
// its width, an index outside its buffer, a size below 1. Nothing in the program catches it; the
// runtime reports its message to the user and ends the application.
#pragma once

#include <stdexcept>

namespace zelvane {

class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zelvane
