// Every exception gets a line: the program's own errors and the standard library's carry their
// message; a failed allocation says so in plain words; anything else is still reported.
#include "platform/shared/exception_text.h"

#include <exception>
#include <new>

namespace zelvane {

std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An unexpected error ended the program";
    }
}

}  // namespace zelvane
