// Every command line Windows starts a screen saver with, and the ones it must refuse.
#include "app/saver/saver_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zelvane {
namespace {

struct Case {
    const char* line;
    SaverMode mode;
    std::optional<std::uint64_t> window;
};

const char* Name(SaverMode mode) {
    switch (mode) {
        case SaverMode::kSettings:
            return "settings";
        case SaverMode::kFullScreen:
            return "full screen";
        case SaverMode::kPreview:
            return "preview";
        case SaverMode::kPasswordChange:
            return "password change";
        case SaverMode::kBad:
            return "bad";
    }
    return "?";
}

TEST(SaverCommand, ReadsEveryFormAndRefusesTheRest) {
    constexpr std::uint64_t kLargest = 18446744073709551615u;
    const Case cases[] = {
        // The settings: no argument, /c with or without its owner.
        {"", SaverMode::kSettings, std::nullopt},
        {"   ", SaverMode::kSettings, std::nullopt},
        {"/c", SaverMode::kSettings, std::nullopt},
        {"/C", SaverMode::kSettings, std::nullopt},
        {"-c", SaverMode::kSettings, std::nullopt},
        {"/c:1234", SaverMode::kSettings, 1234},
        {"/c 1234", SaverMode::kSettings, 1234},
        {"-C:0", SaverMode::kSettings, 0},
        // Full screen, as Windows writes it and otherwise.
        {"/s", SaverMode::kFullScreen, std::nullopt},
        {"/S", SaverMode::kFullScreen, std::nullopt},
        {"-s", SaverMode::kFullScreen, std::nullopt},
        {"  /s  ", SaverMode::kFullScreen, std::nullopt},
        // The preview needs its parent, after a space (or several) or a colon.
        {"/p 1234", SaverMode::kPreview, 1234},
        {"/P 1234", SaverMode::kPreview, 1234},
        {"-p:66", SaverMode::kPreview, 66},
        {"/p\t  987654", SaverMode::kPreview, 987654},
        {"/p 18446744073709551615", SaverMode::kPreview, kLargest},
        {"/p 0", SaverMode::kPreview, 0},
        // The password change of Windows 95.
        {"/a 1234", SaverMode::kPasswordChange, 1234},
        {"-A:5", SaverMode::kPasswordChange, 5},
        {"/a", SaverMode::kPasswordChange, std::nullopt},
        // Unknown switches, and switches without their mark.
        {"/x", SaverMode::kBad, std::nullopt},
        {"/", SaverMode::kBad, std::nullopt},
        {"-", SaverMode::kBad, std::nullopt},
        {"s", SaverMode::kBad, std::nullopt},
        {"\\s", SaverMode::kBad, std::nullopt},
        {"/save", SaverMode::kBad, std::nullopt},
        {"/s /p 12", SaverMode::kBad, std::nullopt},
        // Handles that are not unsigned decimal numbers, missing, or followed by more.
        {"/p", SaverMode::kBad, std::nullopt},
        {"/p ", SaverMode::kBad, std::nullopt},
        {"/p:", SaverMode::kBad, std::nullopt},
        {"/p abc", SaverMode::kBad, std::nullopt},
        {"/p -12", SaverMode::kBad, std::nullopt},
        {"/p +12", SaverMode::kBad, std::nullopt},
        {"/p 0x1A", SaverMode::kBad, std::nullopt},
        {"/p 12 34", SaverMode::kBad, std::nullopt},
        {"/p 12abc", SaverMode::kBad, std::nullopt},
        {"/p 18446744073709551616", SaverMode::kBad, std::nullopt},
        {"/p::12", SaverMode::kBad, std::nullopt},
        {"/p1234", SaverMode::kBad, std::nullopt},
        {"/c:x", SaverMode::kBad, std::nullopt},
        {"/a x", SaverMode::kBad, std::nullopt},
        // Full screen takes no handle.
        {"/s 1234", SaverMode::kBad, std::nullopt},
        {"/s:1234", SaverMode::kBad, std::nullopt},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string("'") + expected.line + "'");
        const SaverCommand command = ReadSaverCommand(expected.line);
        EXPECT_EQ(Name(command.mode), std::string(Name(expected.mode)));
        EXPECT_EQ(command.window, expected.window);
    }
}

}  // namespace
}  // namespace zelvane
