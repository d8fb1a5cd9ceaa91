// The line that reports whatever reached the program's entry: every kind of exception gets one,
// the program's own errors and the standard library's with their message.
#include "platform/shared/exception_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "base/runtime_error.h"
#include "platform/shared/platform_error.h"

namespace zelvane {
namespace {

TEST(ExceptionText, EveryKindOfExceptionHasItsLine) {
    struct Unknown {};
    const struct {
        const char* name;
        std::function<void()> raise;
        const char* line;
    } cases[] = {
        {"run-time error", [] { throw RuntimeError("Arithmetic overflow: 1 + 1"); },
         "Arithmetic overflow: 1 + 1"},
        {"start failure", [] { throw PlatformError("cannot open a display: no X11"); },
         "cannot open a display: no X11"},
        {"another standard exception", [] { throw std::logic_error("out of order"); },
         "out of order"},
        {"failed allocation", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"something that is no exception class", [] { throw Unknown{}; },
         "An unexpected error ended the program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (...) {
            EXPECT_EQ(CurrentExceptionText(), c.line);
        }
    }
}

}  // namespace
}  // namespace zelvane
