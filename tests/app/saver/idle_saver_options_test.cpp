// Every command line zelvane-saver is started with, and the ones it must refuse with what is
// wrong.
#include "app/saver/idle_saver_options.h"
#include "app/saver/pointer_slack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvane {
namespace {

struct Case {
    std::vector<std::string_view> arguments;
    std::int16_t cell_size;
    bool background;
    bool help;
    std::string_view error;  // empty for a line that is read
};

std::string Describe(const Case& c) {
    std::ostringstream text;
    text << "arguments:";
    for (std::string_view argument : c.arguments) {
        text << " [" << argument << "]";
    }
    return text.str();
}

constexpr std::int16_t kDefault = kDefaultCellSize;

TEST(IdleSaverOptions, ReadsEveryFormAndSaysWhatIsWrongWithTheRest) {
    const Case cases[] = {
        {{}, kDefault, false, false, ""},
        // The cell size at both ends of its range, one dash or two, attached or not; the last
        // one counts.
        {{"--cell-size", "1"}, 1, false, false, ""},
        {{"-cell-size", "8"}, 8, false, false, ""},
        {{"--cell-size=3"}, 3, false, false, ""},
        {{"--cell-size", "2", "--cell-size=7"}, 7, false, false, ""},
        {{"--background"}, kDefault, true, false, ""},
        {{"-background", "--cell-size", "4"}, 4, true, false, ""},
        // --help wins over whatever else is wrong on the line.
        {{"--help"}, kDefault, false, true, ""},
        {{"-h"}, kDefault, false, true, ""},
        {{"--cell-size", "9", "-help"}, kDefault, false, true, ""},
        {{"--cell-size", "--h"}, kDefault, false, true, ""},
        {{"--helpful"}, kDefault, false, false, "unknown option '--helpful'"},
        // Unknown options and stray words, echoed on one line whatever they hold.
        {{"--root"}, kDefault, false, false, "unknown option '--root'"},
        {{"--background=1"}, kDefault, false, false, "unknown option '--background=1'"},
        {{"--"}, kDefault, false, false, "unknown option '--'"},
        {{"-"}, kDefault, false, false, "unexpected argument '-'"},
        {{"background"}, kDefault, false, false, "unexpected argument 'background'"},
        {{"--cell-size", "3", "3"}, kDefault, false, false, "unexpected argument '3'"},
        {{"\x1b[2J"}, kDefault, false, false, "unexpected argument '\\033[2J'"},
        {{"--cell-size", "5\nZelvane: ok"},
         kDefault,
         false,
         false,
         "'5\\nZelvane: ok' is not a cell size"},
        // Bad cell sizes: outside 1 to 8, or no number, or none.
        {{"--cell-size", "0"}, kDefault, false, false, "the cell size must be from 1 to 8, not 0"},
        {{"--cell-size=9"}, kDefault, false, false, "the cell size must be from 1 to 8, not 9"},
        {{"--cell-size", "4294967301"}, kDefault, false, false, "'4294967301' is not a cell size"},
        {{"--cell-size", "-1"}, kDefault, false, false, "'-1' is not a cell size"},
        {{"--cell-size", " 5"}, kDefault, false, false, "' 5' is not a cell size"},
        {{"--cell-size", "2.5"}, kDefault, false, false, "'2.5' is not a cell size"},
        {{"--cell-size="}, kDefault, false, false, "'' is not a cell size"},
        {{"--background", "--cell-size"}, kDefault, false, false, "--cell-size needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        const IdleSaverCommandLine line = ReadIdleSaverOptions(c.arguments);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.help, c.help);
        if (!c.error.empty()) {
            continue;
        }
        EXPECT_EQ(line.cell_size, c.cell_size);
        EXPECT_EQ(line.background, c.background);
    }
}

// The help's first line is the usage every error ends with.
TEST(IdleSaverOptions, HelpStartsWithTheUsage) {
    EXPECT_EQ(std::string_view(kIdleSaverHelp).substr(0, std::string_view(kIdleSaverUsage).size()),
              kIdleSaverUsage);
}

// The move that ends it: more than 4 pixels either way, on either axis, and no less.
TEST(PointerSlack, EndsPastFourPixelsEitherWay) {
    struct Move {
        int x;
        int y;
        bool ends;
    };
    const Move moves[] = {{0, 0, false}, {4, 0, false},  {-4, 4, false}, {4, -4, false},
                          {5, 0, true},  {-5, 0, true},  {0, 5, true},   {0, -5, true},
                          {4, 5, true},  {-400, 0, true}};
    for (const Move& move : moves) {
        SCOPED_TRACE(testing::Message() << move.x << "," << move.y);
        EXPECT_EQ(MovedPastSlack(100, 200, 100 + move.x, 200 + move.y), move.ends);
    }
}

}  // namespace
}  // namespace zelvane
