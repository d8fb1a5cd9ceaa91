// The checked arithmetic: results that fit come back exact, the rest raise RuntimeError with a
// message in plain words.
#include "base/checked.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace zelvane {
namespace {

using I16 = std::int16_t;
using I32 = std::int32_t;
constexpr I32 kMax32 = std::numeric_limits<I32>::max();
constexpr I32 kMin32 = std::numeric_limits<I32>::min();

// This is evaluated while compiling, so an Add that cannot run in a constant expression stops the
// build before any test starts.
static_assert(Add<I16>(32766, 1) == 32767, "usable in constant expressions");

// The cases sit on or near the ends of each range. The lowest value has no positive counterpart,
// so the sign decides: -128 * 256 is -32768 and fits in 16 bits, while 256 * 128 is 32768 and must
// raise.
TEST(Checked, ResultsThatFitAreExact) {
    EXPECT_EQ(Add<I16>(32766, 1), 32767);
    EXPECT_EQ(Add<I16>(-32767, -1), -32768);
    EXPECT_EQ(Sub<I16>(-32767, 1), -32768);
    EXPECT_EQ(Sub<I16>(0, 32767), -32767);
    EXPECT_EQ(Mul<I16>(-128, 256), -32768);
    EXPECT_EQ(Mul<I32>(32767, 32767), 1073676289);
    EXPECT_EQ(Mul<I32>(-65536, 32768), kMin32);
    EXPECT_EQ(Add<I32>(kMax32 - 1, 1), kMax32);
    EXPECT_EQ(Sub<I32>(-1, kMax32), kMin32);
    EXPECT_EQ(Narrow<I16>(-32768), -32768);
    // The braces make the argument 64 bits wide, so the conversion starts from a wider type
    // although the value fits.
    EXPECT_EQ(Narrow<I32>(std::int64_t{kMax32}), kMax32);
}

// The operation is stored as a callable so that it runs inside the loop's try block and not while
// the table is being built.
struct OverflowCase {
    const char* name;
    std::function<void()> operation;
    const char* message;
};

// Several cases miss the range by exactly one: 0 - -32768 is 32768, and kMin32 * -1 is 2147483648.
TEST(Checked, OverflowRaisesWithPlainMessage) {
    const OverflowCase cases[] = {
        {"16-bit add", [] { Add<I16>(32767, 1); },
         "Arithmetic overflow: 32767 + 1 does not fit in 16 bits"},
        {"16-bit add, negative", [] { Add<I16>(-32768, -1); },
         "Arithmetic overflow: -32768 + -1 does not fit in 16 bits"},
        {"16-bit subtract", [] { Sub<I16>(-32768, 1); },
         "Arithmetic overflow: -32768 - 1 does not fit in 16 bits"},
        {"16-bit subtract from 0", [] { Sub<I16>(0, -32768); },
         "Arithmetic overflow: 0 - -32768 does not fit in 16 bits"},
        {"16-bit multiply", [] { Mul<I16>(256, 128); },
         "Arithmetic overflow: 256 * 128 does not fit in 16 bits"},
        {"32-bit add", [] { Add<I32>(kMax32, 1); },
         "Arithmetic overflow: 2147483647 + 1 does not fit in 32 bits"},
        {"32-bit subtract", [] { Sub<I32>(kMin32, 1); },
         "Arithmetic overflow: -2147483648 - 1 does not fit in 32 bits"},
        {"32-bit multiply", [] { Mul<I32>(65536, 32768); },
         "Arithmetic overflow: 65536 * 32768 does not fit in 32 bits"},
        {"32-bit multiply, both extremes", [] { Mul<I32>(kMin32, -1); },
         "Arithmetic overflow: -2147483648 * -1 does not fit in 32 bits"},
        {"narrowing", [] { Narrow<I16>(32768); },
         "Arithmetic overflow: 32768 does not fit in 16 bits"},
        {"narrowing, negative", [] { Narrow<I16>(-32769); },
         "Arithmetic overflow: -32769 does not fit in 16 bits"},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text can only be compared on the caught object, hence a try block and not
        // EXPECT_THROW. An operation that returns normally records a failure, and the loop goes on
        // to the next case.
        try {
            c.operation();
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// The second argument is a count, so the last valid index is one below it: 112 accepts 111 and
// refuses 112. A count of 0 leaves no valid index, and even 0 raises.
TEST(Checked, IndexMustLieInsideItsRange) {
    EXPECT_NO_THROW(CheckIndex(0, 1, "row"));
    EXPECT_NO_THROW(CheckIndex(111, 112, "row"));
    EXPECT_THROW(CheckIndex(-1, 112, "row"), RuntimeError);
    EXPECT_THROW(CheckIndex(0, 0, "row"), RuntimeError);
    try {
        CheckIndex(112, 112, "row");
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()), "Index out of range: row 112 is not in 0 to 111");
    }
}

// The limit lies between 0, which raises, and 1, which passes.
TEST(Checked, SizeMustBeAtLeastOne) {
    EXPECT_NO_THROW(CheckSize(1, "width"));
    EXPECT_THROW(CheckSize(-32768, "width"), RuntimeError);
    try {
        CheckSize(0, "height");
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()), "Size below 1: height is 0");
    }
}

}  // namespace
}  // namespace zelvane
