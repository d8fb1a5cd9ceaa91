// Every command line the XScreenSaver hack is started with, XScreenSaver's variable among them,
// and the ones it must refuse with what is wrong.
#include "app/saver/hack_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/saver/option_words.h"

namespace zelvane {
namespace {

// Runs tables of command lines through ReadHackOptions and compares the parsed line, or its error
// text, with the expected values in the same row. The first test covers the hack's own options
// together with the environment value, and the next covers the common options with that value left
// out. Two more feed parsed lines onward, to DescribeWindow and to the flag for a window
// XScreenSaver named. The last two check the escaping used in messages and the usage and help
// texts. Name and Describe serve the failure output, so a broken row can be found without counting
// through its table.
struct Case {
    std::vector<std::string_view> arguments;
    // Unset and set-but-empty are kept apart here because both are tried: with no arguments,
    // either one must give the hack's own window and no error.
    std::optional<std::string_view> environment;  // XSCREENSAVER_WINDOW
    HackTarget target;
    // Can be filled for a root target too: --root with 0x600003 in the variable keeps that id,
    // while --window drops it and expects no window at all.
    std::optional<std::uint32_t> window;
    std::int16_t cell_size;
    bool help;
    std::string_view error;  // empty for a line that is read
};

// Turns a target into words, so that a failed comparison prints "root" rather than a bare
// enumerator value. A new enumerator needs its own case here, or it reads as "?" and two different
// unnamed targets would compare equal.
const char* Name(HackTarget target) {
    switch (target) {
        case HackTarget::kOwnWindow:
            return "own window";
        case HackTarget::kRoot:
            return "root";
        case HackTarget::kGivenWindow:
            return "given window";
    }
    return "?";
}

// Builds the trace text for a row. The brackets make an empty or space-led argument visible:
// --cell-size followed by an empty word reads "arguments: [--cell-size] []
// XSCREENSAVER_WINDOW=(unset)".
std::string Describe(const Case& c) {
    std::ostringstream text;
    text << "arguments:";
    for (std::string_view argument : c.arguments) {
        text << " [" << argument << "]";
    }
    text << " XSCREENSAVER_WINDOW=" << (c.environment ? std::string(*c.environment) : "(unset)");
    return text.str();
}

constexpr auto kOwn = HackTarget::kOwnWindow;
constexpr auto kRoot = HackTarget::kRoot;
constexpr auto kGiven = HackTarget::kGivenWindow;
// Taken from the product's own constant, so rows that leave the size alone follow a change of the
// default without being edited.
constexpr std::int16_t kDefault = kDefaultCellSize;
// Typed as nullopt_t rather than as one particular optional, so the same name fills the text
// columns (environment, display) and the numeric window column.
constexpr std::nullopt_t kNone = std::nullopt;

TEST(HackOptions, ReadsEveryFormAndSaysWhatIsWrongWithTheRest) {
    // Several rows sit on a numeric edge. 4294967295 is the largest 32-bit window id and is
    // accepted, while 4294967296 is refused. As a cell size, 4294967301 is 2^32 + 5 and would wrap
    // to a valid 5 in 32 bits, so it must be refused as no cell size at all. 0 and 9 do read as
    // numbers and get the range message instead. Hexadecimal is taken for window ids but not for
    // cell sizes: 0x4 is refused.
    const Case cases[] = {
        // No option: the hack's own window, unless XScreenSaver names one.
        {{}, kNone, kOwn, kNone, kDefault, false, ""},
        {{}, "", kOwn, kNone, kDefault, false, ""},
        {{}, "0x2a00007", kGiven, 0x2a00007u, kDefault, false, ""},
        {{}, "44040199", kGiven, 44040199u, kDefault, false, ""},
        {{"--cell-size", "3"}, "0x400001", kGiven, 0x400001u, 3, false, ""},
        // The targets, one dash or two; the last one given counts.
        {{"--root"}, kNone, kRoot, kNone, kDefault, false, ""},
        {{"-root"}, kNone, kRoot, kNone, kDefault, false, ""},
        {{"--root"}, "0x600003", kRoot, 0x600003u, kDefault, false, ""},
        {{"--window"}, kNone, kOwn, kNone, kDefault, false, ""},
        {{"-window"}, "0x600003", kOwn, kNone, kDefault, false, ""},
        {{"--window-id", "0x1e00005"}, kNone, kGiven, 0x1e00005u, kDefault, false, ""},
        {{"-window-id", "31457285"}, "0x600003", kGiven, 31457285u, kDefault, false, ""},
        {{"--window-id=0XAbC"}, kNone, kGiven, 0xabcu, kDefault, false, ""},
        {{"--window-id", "4294967295"}, kNone, kGiven, 4294967295u, kDefault, false, ""},
        {{"--window-id", "7", "--root"}, kNone, kRoot, kNone, kDefault, false, ""},
        {{"--root", "--window"}, kNone, kOwn, kNone, kDefault, false, ""},
        // The cell size, both ends of its range, either spelling.
        {{"--cell-size", "1"}, kNone, kOwn, kNone, 1, false, ""},
        {{"-cell-size", "8", "-root"}, kNone, kRoot, kNone, 8, false, ""},
        {{"--cell-size=4"}, kNone, kOwn, kNone, 4, false, ""},
        {{"--help"}, kNone, kOwn, kNone, kDefault, true, ""},
        {{"-help"}, kNone, kOwn, kNone, kDefault, true, ""},
        {{"-h"}, kNone, kOwn, kNone, kDefault, true, ""},
        // --help wins over whatever else is wrong, on the line or in the variable.
        {{"--help"}, "garbage", kOwn, kNone, kDefault, true, ""},
        {{"--root", "--help"}, "0", kOwn, kNone, kDefault, true, ""},
        {{"--fullscreen", "-help"}, kNone, kOwn, kNone, kDefault, true, ""},
        {{"--cell-size", "9", "--h"}, kNone, kOwn, kNone, kDefault, true, ""},
        {{"--window-id", "--help"}, kNone, kOwn, kNone, kDefault, true, ""},
        {{"--helpful"}, kNone, kOwn, kNone, kDefault, false, "unknown option '--helpful'"},
        // Unknown options and stray words.
        {{"--fullscreen"}, kNone, kOwn, kNone, kDefault, false, "unknown option '--fullscreen'"},
        {{"---root"}, kNone, kOwn, kNone, kDefault, false, "unknown option '---root'"},
        {{"--"}, kNone, kOwn, kNone, kDefault, false, "unknown option '--'"},
        {{"--root=1"}, kNone, kOwn, kNone, kDefault, false, "unknown option '--root=1'"},
        {{"root"}, kNone, kOwn, kNone, kDefault, false, "unexpected argument 'root'"},
        {{"--root", "5"}, kNone, kRoot, kNone, kDefault, false, "unexpected argument '5'"},
        // What the user wrote is echoed on one line: nothing in it ends the line or reaches the
        // terminal as a control sequence.
        {{"--cell-size", "5\nzelvane: ok"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "'5\\nzelvane: ok' is not a cell size"},
        {{"--cell-size=9\r"}, kNone, kOwn, kNone, kDefault, false, "'9\\r' is not a cell size"},
        {{"\x1b[2J"}, kNone, kOwn, kNone, kDefault, false, "unexpected argument '\\033[2J'"},
        {{"--f\xc3\xa9u"}, kNone, kOwn, kNone, kDefault, false, "unknown option '--f\\303\\251u'"},
        {{"--window-id", "1'\\"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "'1\\'\\\\' is not a window id"},
        {{},
         "\t7",
         kGiven,
         kNone,
         kDefault,
         false,
         "XSCREENSAVER_WINDOW='\\t7' is not a window id"},
        // Bad window ids: not numbers, zero, too large, signs and spaces.
        {{"--window-id"}, kNone, kOwn, kNone, kDefault, false, "--window-id needs a value"},
        {{"--window-id", "abc"}, kNone, kOwn, kNone, kDefault, false, "'abc' is not a window id"},
        {{"--window-id", "0"}, kNone, kOwn, kNone, kDefault, false, "'0' is not a window id"},
        {{"--window-id", "0x"}, kNone, kOwn, kNone, kDefault, false, "'0x' is not a window id"},
        {{"--window-id", "4294967296"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "'4294967296' is not a window id"},
        {{"--window-id", "-5"}, kNone, kOwn, kNone, kDefault, false, "'-5' is not a window id"},
        {{"--window-id", " 5"}, kNone, kOwn, kNone, kDefault, false, "' 5' is not a window id"},
        {{"--window-id", "0x1g"}, kNone, kOwn, kNone, kDefault, false, "'0x1g' is not a window id"},
        {{"--window-id="}, kNone, kOwn, kNone, kDefault, false, "'' is not a window id"},
        {{}, "zzz", kGiven, kNone, kDefault, false, "XSCREENSAVER_WINDOW='zzz' is not a window id"},
        {{"--root"},
         "0",
         kRoot,
         kNone,
         kDefault,
         false,
         "XSCREENSAVER_WINDOW='0' is not a window id"},
        // Bad cell sizes: outside 1 to 8, or no number.
        {{"--cell-size", "0"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "the cell size must be from 1 to 8, not 0"},
        {{"--cell-size", "9"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "the cell size must be from 1 to 8, not 9"},
        {{"--cell-size", "4294967301"},
         kNone,
         kOwn,
         kNone,
         kDefault,
         false,
         "'4294967301' is not a cell size"},
        {{"--cell-size", "-1"}, kNone, kOwn, kNone, kDefault, false, "'-1' is not a cell size"},
        {{"--cell-size", "2.5"}, kNone, kOwn, kNone, kDefault, false, "'2.5' is not a cell size"},
        {{"--cell-size", "0x4"}, kNone, kOwn, kNone, kDefault, false, "'0x4' is not a cell size"},
        {{"--cell-size", ""}, kNone, kOwn, kNone, kDefault, false, "'' is not a cell size"},
        {{"--root", "--cell-size"},
         kNone,
         kRoot,
         kNone,
         kDefault,
         false,
         "--cell-size needs a value"},
    };
    for (const Case& c : cases) {
        // The trace lasts until the end of this iteration and is attached to each failure in it,
        // so the checks below need no message of their own.
        SCOPED_TRACE(Describe(c));
        const HackCommandLine line = ReadHackOptions(c.arguments, c.environment);
        // Checked for good rows too, where the expected text is empty, so a line refused by
        // mistake shows the parser's own complaint here.
        EXPECT_EQ(line.error, c.error);
        // A refused line has no options worth comparing, so the other columns of an error row are
        // filler: the kRoot in the row for "--root 5" is never looked at.
        if (!c.error.empty()) {
            continue;
        }
        EXPECT_STREQ(Name(line.options.target), Name(c.target));
        // Compares the optionals whole: a row that expects no window fails if the parser leaves
        // any number behind, even 0.
        EXPECT_EQ(line.options.window, c.window);
        EXPECT_EQ(line.options.cell_size, c.cell_size);
        // Rows that expect help also expect the other options at their defaults: "--root --help"
        // must come back with the own-window target, not root.
        EXPECT_EQ(line.options.help, c.help);
    }
}

// XScreenSaver's common options, as xflame takes them: --fps and --display are acted upon, the
// others taken and left unused; any of them in either spelling, among the hack's own.
TEST(HackOptions, TakesXScreenSaversCommonOptions) {
    // Has no environment column, since every row is parsed with the variable unset. A display of
    // kNone means that none was asked for.
    struct CommonCase {
        std::vector<std::string_view> arguments;
        bool frame_rate;
        std::optional<std::string_view> display;
        HackTarget target;
        std::string_view error;
    };
    // An option that takes a value must consume the next word even when the value goes unused: if
    // --visual left TrueColor behind, that word would be refused as an unexpected argument. Of
    // --fps and --no-fps the later one wins, as does the later --display. An attached empty
    // display is reported as a missing value, unlike an empty --window-id= or --cell-size=, which
    // is quoted back as ''.
    const CommonCase cases[] = {
        {{}, false, kNone, kOwn, ""},
        {{"--fps"}, true, kNone, kOwn, ""},
        {{"-fps", "-root"}, true, kNone, kRoot, ""},
        {{"--fps", "--no-fps"}, false, kNone, kOwn, ""},
        {{"-no-fps", "-fps"}, true, kNone, kOwn, ""},
        {{"--display", ":7"}, false, ":7", kOwn, ""},
        {{"-display", "host:0.1", "-root"}, false, "host:0.1", kRoot, ""},
        {{"--display=:3", "--display", ":4"}, false, ":4", kOwn, ""},
        {{"--visual", "TrueColor", "--install", "--noinstall", "--mono", "--root"},
         false,
         kNone,
         kRoot,
         ""},
        {{"-visual", "0x21", "-mono", "-install", "-fps"}, true, kNone, kOwn, ""},
        {{"--visual=default"}, false, kNone, kOwn, ""},
        {{"--display"}, false, kNone, kOwn, "--display needs a value"},
        {{"--display="}, false, kNone, kOwn, "--display needs a value"},
        {{"--root", "--visual"}, false, kNone, kRoot, "--visual needs a value"},
        {{"--fps=1"}, false, kNone, kOwn, "unknown option '--fps=1'"},
        {{"--mono=yes"}, false, kNone, kOwn, "unknown option '--mono=yes'"},
        {{"--nofps"}, false, kNone, kOwn, "unknown option '--nofps'"},
    };
    for (const CommonCase& c : cases) {
        // Describe takes a Case, so a temporary one is built around the arguments; its expected
        // values are placeholders that Describe does not print.
        SCOPED_TRACE(Describe({c.arguments, kNone, kOwn, kNone, kDefault, false, ""}));
        const HackCommandLine line = ReadHackOptions(c.arguments, kNone);
        EXPECT_EQ(line.error, c.error);
        if (!c.error.empty()) {
            continue;
        }
        EXPECT_EQ(line.options.frame_rate, c.frame_rate);
        EXPECT_EQ(line.options.display, c.display);
        EXPECT_STREQ(Name(line.options.target), Name(c.target));
        // No row here sets a cell size, so the default must survive whatever common options were
        // taken.
        EXPECT_EQ(line.options.cell_size, kDefault);
    }
}

// A window in a message is the one the user wrote, as they wrote it, beside the hex that X tools
// print; escaped like any other argument.
TEST(HackOptions, DescribesTheWindowAsItWasWritten) {
    // The argument vectors are temporaries, gone before the loop below runs, while the literals
    // they point to live on; a parsed line must therefore not refer back to the vector it was read
    // from. An id written in decimal gains its hex form, as 12345 gains 0x3039, and one written in
    // hex stands alone with its case and leading zeros kept. A later --root drops an earlier id
    // from the description.
    const std::pair<HackCommandLine, std::string_view> cases[] = {
        {ReadHackOptions(std::vector<std::string_view>{"--window-id", "12345"}, kNone),
         "window 12345 (0x3039)"},
        {ReadHackOptions(std::vector<std::string_view>{"--window-id=0X3039"}, kNone),
         "window 0X3039"},
        {ReadHackOptions(std::vector<std::string_view>{"--window-id", "0x00ab"}, kNone),
         "window 0x00ab"},
        {ReadHackOptions(std::vector<std::string_view>{"--window-id", "007"}, kNone),
         "window 007 (0x7)"},
        {ReadHackOptions({}, "44040199"), "window 44040199 (0x2a00007) (XSCREENSAVER_WINDOW)"},
        {ReadHackOptions(std::vector<std::string_view>{"--root"}, "0x600003"),
         "window 0x600003 (XSCREENSAVER_WINDOW)"},
        {ReadHackOptions(std::vector<std::string_view>{"--window-id", "9", "--root"}, kNone),
         "the root window"},
        {ReadHackOptions(std::vector<std::string_view>{"--window-id", "9", "--window-id", "0x1f"},
                         kNone),
         "window 0x1f"},
    };
    for (const auto& [line, described] : cases) {
        // Ends the whole test on an unexpected error, since describing the window of a refused
        // line would prove nothing.
        ASSERT_EQ(line.error, "");
        EXPECT_EQ(DescribeWindow(line.options), described);
    }
}

// XScreenSaver's own windows (the one it names alone, or beside a --window-id of the same window,
// as its settings start the preview) show the fire at the screen's proportions; a window given
// otherwise is the user's, at the cell size asked for.
TEST(HackOptions, KnowsTheWindowsXScreenSaverNames) {
    struct NamedCase {
        std::vector<std::string_view> arguments;
        std::optional<std::string_view> environment;
        // Expected value of xscreensaver_window: true when the window drawn on is the one in the
        // variable, whichever option led to it.
        bool named;
    };
    // Ids are matched by number, not spelling: "16" on the line and "0x10" in the variable are the
    // same window. An unreadable variable is no error when --window-id already settles the target,
    // whereas the first test shows that it is one with --root or with no option.
    const NamedCase cases[] = {
        {{}, "0x10", true},
        {{"--root"}, "16", true},
        {{"--root", "--cell-size", "3", "--window-id", "0x10"}, "0x10", true},
        {{"--window-id", "16"}, "0x10", true},
        {{"--window-id", "0x11"}, "0x10", false},
        {{"--window-id", "0x10"}, kNone, false},
        {{"--window-id", "0x10"}, "garbage", false},
        {{"--window"}, "0x10", false},
        {{"--root"}, kNone, false},
        {{}, kNone, false},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(Describe({c.arguments, c.environment, kOwn, kNone, kDefault, false, ""}));
        const HackCommandLine line = ReadHackOptions(c.arguments, c.environment);
        ASSERT_EQ(line.error, "");
        EXPECT_EQ(line.options.xscreensaver_window, c.named);
    }
}

TEST(HackOptions, EscapesEveryByteThatIsNotPrintableAscii) {
    // The single quote and the backslash are escaped because messages put the text between single
    // quotes; the double quote passes unchanged. Other bytes without a short escape become three
    // octal digits, as 0x9b becomes \233. The last input is split into two literals because a C++
    // hex escape takes every hex digit that follows, so the 7 would otherwise join the 1b.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"plain text: ~!@#$%^&*()_+{}|\"<>?`", "plain text: ~!@#$%^&*()_+{}|\"<>?`"},
        {"a\nb", "a\\nb"},
        {"\a\b\t\v\f\r", "\\a\\b\\t\\v\\f\\r"},
        {"it's \\", "it\\'s \\\\"},
        {"\x1b]0;title\x07", "\\033]0;title\\a"},
        {std::string_view("\x01\x7f\x80\x9b\xff", 5), "\\001\\177\\200\\233\\377"},
        // An octal escape has three digits, so a digit after it stays a digit.
        {"\x1b"
         "7",
         "\\0337"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Escaped(text), escaped);
    }
}

TEST(HackOptions, UsageAndHelpNameEveryOption) {
    // The usage line names the main options; the ones that are taken but unused, and --no-fps, are
    // required of the longer help below.
    for (const char* option : {"--root", "--window", "--window-id ID", "--cell-size N", "--fps",
                               "--display D", "--help"}) {
        EXPECT_NE(std::string(kHackUsage).find(option), std::string::npos) << option;
    }
    // The space after --window keeps the entry for --window-id from satisfying the search for
    // --window.
    for (const char* option :
         {"--root", "--window ", "--window-id ID", "--cell-size N", "--fps", "--no-fps",
          "--display D", "--visual V", "--install", "--noinstall", "--mono", "--help"}) {
        EXPECT_NE(std::string(kHackHelp).find(option), std::string::npos) << option;
    }
    // The usage must hold no line break for the next check to mean that it is exactly the help's
    // first line; the newline added there also rules out a first line that merely begins with the
    // usage and runs on.
    EXPECT_EQ(std::string(kHackUsage).find('\n'), std::string::npos);
    EXPECT_TRUE(std::string(kHackHelp).starts_with(std::string(kHackUsage) + "\n"));
}

}  // namespace
}  // namespace zelvane
