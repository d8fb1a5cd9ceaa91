// Start failures name their cause in words: the system's own text for its error code, and the
// code; or, when the system set no code, that it gave no reason. Never a bare "system error 0".
#include "platform/win32/last_error.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace zelvane {
namespace {

std::string MessageOf(DWORD code, const std::string& what) {
    SetLastError(code);
    try {
        ThrowLastError(what);
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "nothing raised";
}

TEST(ThrowLastError, WithoutAnErrorCodeSaysSoInWords) {
    EXPECT_EQ(MessageOf(ERROR_SUCCESS, "cannot register the window class"),
              "cannot register the window class: the system gave no reason");
}

TEST(ThrowLastError, WithAnErrorCodeGivesTheSystemsWordsAndTheCode) {
    const std::string message =
        MessageOf(ERROR_NOT_ENOUGH_MEMORY, "cannot register the window class");
    const std::string prefix = "cannot register the window class: ";
    const std::string suffix = " (system error 8)";
    ASSERT_GT(message.size(), prefix.size() + suffix.size()) << message;
    EXPECT_EQ(message.substr(0, prefix.size()), prefix);
    EXPECT_EQ(message.substr(message.size() - suffix.size()), suffix);
    const std::string words =
        message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
    EXPECT_NE(words, "the system refused") << "the system has words for this code";
    EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << "one line";
}

}  // namespace
}  // namespace zelvane
