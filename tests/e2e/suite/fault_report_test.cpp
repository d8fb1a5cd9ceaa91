// An uncaught error reaches the runtime, which says so in one line, in a message box captioned
// "Zelvane" and on standard error, and ends the program with a non-zero status: the same for the
// program's own run-time error as for an exception of a kind the program does not know, on
// every desktop.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>

#include "tests/e2e/desktop.h"
#include "tests/e2e/e2e_config.h"

namespace zelvane::e2e {
namespace {

struct Fault {
    const char* name;
    const char* kind;  // ZELVANE_FAULT for the twin; null for its default
    std::string (*message)();
};

std::string UnexpectedErrorMessage() {
    return "Zelvane: An unexpected error ended the program";
}

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// The twin's ZELVANE_FAULT for the life of one test.
class FaultKind {
public:
    explicit FaultKind(const char* kind) {
        if (kind != nullptr) {
            setenv("ZELVANE_FAULT", kind, 1);
        }
    }
    ~FaultKind() { unsetenv("ZELVANE_FAULT"); }
    FaultKind(const FaultKind&) = delete;
    FaultKind& operator=(const FaultKind&) = delete;
};

class FaultReport : public testing::TestWithParam<Fault> {};

TEST_P(FaultReport, ShowsTheErrorInABoxAndOnStandardErrorThenFails) {
    const std::string message = GetParam().message();
    const FaultKind kind(GetParam().kind);
    std::unique_ptr<Desktop> desktop = OpenDesktop();
    Program program(FaultProgramCommand());
    ASSERT_TRUE(desktop->WaitUntil(
        [&] { return program.StandardError().find(message) != std::string::npos; }, Timeout()))
        << "stderr: " << program.StandardError();
    ASSERT_TRUE(desktop->WaitForMessageBox(program, Timeout()))
        << "no message box; stderr: " << program.StandardError();
    // The box waits for the user.
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(300)));

    // Dismissed as the desktop's close box would. Under Wine the program's own window can still
    // look mapped for a moment after it has gone, so every window with the caption is asked to
    // close, again each half second, until the program ends.
    std::optional<Ending> ending;
    const Clock::time_point deadline = Clock::now() + Timeout();
    while (!ending && Clock::now() < deadline) {
        for (WindowId window : desktop->WindowsCaptioned(kCaption)) {
            desktop->RequestClose(window);
        }
        ending = program.WaitForExit(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(ending) << "still running after the box was dismissed";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_NE(ending->code, 0);

    const std::string text = program.StandardError();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(message), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultReport,
    testing::Values(Fault{"RunTimeError", nullptr, OverflowMessage},
                    Fault{"ForeignException", "foreign", UnexpectedErrorMessage}),
    [](const testing::TestParamInfo<Fault>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zelvane::e2e
