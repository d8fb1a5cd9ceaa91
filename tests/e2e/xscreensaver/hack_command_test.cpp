// The hack's command line on the real display: each message one line in the user's terms, with
// what the user wrote echoed escaped; the display it is given; the common options of
// XScreenSaver's hacks; the frame rate in the corner; and the cells of XScreenSaver's small
// settings preview scaled as the whole screen's would be.
// GoogleTest before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/saver/cell_size.h"
#include "platform/xscreensaver/frame_rate_overlay.h"
#include "tests/e2e/cell_picture.h"
#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

constexpr const char* kUsageLine =
    "usage: zelvane [--root | --window | --window-id ID] [--cell-size N] [--fps] [--display D] "
    "[--help]";

std::string Hack() {
    const char* command = std::getenv("ZELVANE_E2E_HACK");
    return command != nullptr ? command : ZELVANE_E2E_DEFAULT_HACK;
}

std::string OurDisplay() {
    const char* name = std::getenv("DISPLAY");
    return name != nullptr ? name : "";
}

// A display number no server listens on: no socket of that number in the X socket folder.
std::string AbsentDisplay() {
    for (int number = 59990;; --number) {
        struct stat info {};
        if (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) != 0) {
            return ":" + std::to_string(number);
        }
    }
}

// A script that runs `line` through the shell, for arguments that hold what the harness's
// command lines cannot (a newline, an escape character). Removed with the object.
class Script {
public:
    explicit Script(const std::string& line) {
        char folder[] = "/tmp/zelvane-hack-command-XXXXXX";
        if (mkdtemp(folder) != nullptr) {
            folder_ = folder;
        }
        std::ofstream(Path()) << "#!/bin/sh\n" << line << "\n";
    }
    ~Script() {
        std::remove(Path().c_str());
        rmdir(folder_.c_str());
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    std::string Command() const { return "sh " + Path(); }

private:
    std::string Path() const { return folder_ + "/run.sh"; }
    std::string folder_;
};

struct Said {
    int status;
    std::string text;  // standard error
};

Said RunToEnd(const std::string& command, bool display = true) {
    Program hack(command, display);
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    if (!ending) {
        ADD_FAILURE() << command << ": did not end";
        return {-1, hack.StandardError()};
    }
    EXPECT_TRUE(ending->exited) << command << ": killed by signal " << ending->code;
    return {ending->code, hack.StandardError()};
}

struct MessageCase {
    std::string command;  // a shell line
    int status;
    std::string says;  // the whole of standard error
};

TEST(HackCommand, EachMessageIsOneLineOfWhatTheUserWrote) {
    XSide x;
    const ::Window gone = x.MakeWindow(50, 50);
    XDestroyWindow(x.Get(), gone);
    XSync(x.Get(), False);
    const std::string hack = Hack();
    const std::string absent = AbsentDisplay();
    const std::string decimal = std::to_string(gone);
    const MessageCase cases[] = {
        // --help wins over a variable that names no window, and over a bad option.
        {"XSCREENSAVER_WINDOW=garbage " + hack + " --help", 0, ""},
        {hack + " --cell-size 0 -h", 0, ""},
        // A decimal id echoed as written, beside its hex.
        {hack + " --window-id " + decimal, 2,
         "zelvane: window " + decimal + " (" + Hex(gone) + ") does not exist; " + kUsageLine +
             "\n"},
        // A newline or an escape sequence in an argument is shown escaped: no fake line.
        {hack + " --cell-size \"$(printf '5\\nzelvane: ok')\"", 2,
         "zelvane: '5\\nzelvane: ok' is not a cell size; " + std::string(kUsageLine) + "\n"},
        {hack + " \"$(printf '\\033[2J\\033]0;x\\007')\"", 2,
         "zelvane: unexpected argument '\\033[2J\\033]0;x\\a'; " + std::string(kUsageLine) + "\n"},
        {"XSCREENSAVER_WINDOW=\"$(printf '7\\r')\" " + hack, 2,
         "zelvane: XSCREENSAVER_WINDOW='7\\r' is not a window id; " + std::string(kUsageLine) +
             "\n"},
        // Displays that do not open, each said for what it is.
        {hack + " --display " + absent, 1,
         "zelvane: no X display to draw on: no X server answers at '" + absent + "'\n"},
        {"DISPLAY=" + absent + " " + hack, 1,
         "zelvane: no X display to draw on: no X server answers at '" + absent + "'\n"},
        {hack + " --display " + OurDisplay() + ".7", 1,
         "zelvane: no X display to draw on: the X server at '" + OurDisplay() +
             ".7' has no such screen\n"},
        {"DISPLAY=\"$(printf 'no\\tdisplay')\" " + hack, 1,
         "zelvane: no X display to draw on: 'no\\tdisplay' is not an X display name\n"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.command);
        const Script script("exec env " + c.command);
        const Said said = RunToEnd(script.Command());
        EXPECT_EQ(said.status, c.status);
        EXPECT_EQ(said.text, c.says);
    }
}

// Every command line XScreenSaver's settings can write from the hack's settings file: the fixed
// argument, each slider at both ends, each check box set and unset; the hack takes each one. The
// description ends as its neighbours' do.
TEST(HackCommand, TakesEveryCommandLineItsSettingsWrite) {
    std::ifstream file(ZELVANE_E2E_HACK_SETTINGS);
    std::stringstream read;
    read << file.rdbuf();
    const std::string xml = read.str();
    ASSERT_FALSE(xml.empty()) << ZELVANE_E2E_HACK_SETTINGS;
    EXPECT_NE(xml.find("\n\nWritten by the Zelvane project; 2026.\n  </_description>"),
              std::string::npos);
    EXPECT_NE(xml.find("_label=\"Show frame rate\" arg-set=\"--fps\""), std::string::npos);
    // The value of attribute `name` in `element`, after white space; empty when it has none.
    const auto attribute = [](const std::string& element, const std::string& name) {
        for (const char* space : {" ", "\n"}) {
            const std::string opening = space + name + "=\"";
            if (const std::size_t at = element.find(opening); at != std::string::npos) {
                const std::size_t from = at + opening.size();
                return element.substr(from, element.find('"', from) - from);
            }
        }
        return std::string();
    };
    std::vector<std::string> lines;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const std::string text = xml.substr(at, xml.find('>', at) - at);
        if (text.starts_with("<command ")) {
            lines.push_back(attribute(text, "arg"));
        } else if (text.starts_with("<number ")) {
            for (const char* end : {"low", "high", "default"}) {
                std::string arg = attribute(text, "arg");
                arg.replace(arg.find('%'), 1, attribute(text, end));
                lines.push_back(arg);
            }
        } else if (text.starts_with("<boolean ")) {
            lines.push_back(attribute(text, "arg-set"));
            lines.push_back(attribute(text, "arg-unset"));
        }
    }
    ASSERT_GE(lines.size(), 5u) << xml;
    XSide x;
    const ::Window gone = x.MakeWindow(50, 50);
    XDestroyWindow(x.Get(), gone);
    XSync(x.Get(), False);
    for (const std::string& arguments : lines) {
        SCOPED_TRACE(arguments);
        const Said said = RunToEnd(Hack() + " " + arguments + " --window-id " + Hex(gone));
        EXPECT_EQ(said.text, "zelvane: window " + Hex(gone) + " does not exist; " +
                                 std::string(kUsageLine) + "\n");
    }
}

// --display opens that display, with none in the environment; the options that mean nothing
// for a true-colour fire are taken without a word.
TEST(HackCommand, DrawsOnTheDisplayGivenAndTakesTheCommonOptions) {
    XSide x;
    const ::Window window = x.MakeWindow(240, 160);
    Program hack(Hack() + " -display " + OurDisplay() + " -window-id " + Hex(window) +
                     " -visual TrueColor -install -noinstall -mono -fps -no-fps -cell-size 1",
                 /*display=*/false);
    EXPECT_TRUE(x.WaitForFire(window, 240, 160, 1, Timeout())) << hack.StandardError();
    kill(hack.Pid(), SIGTERM);
    const std::optional<Ending> ending = hack.WaitForExit(Timeout());
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->code, 0);
    EXPECT_EQ(hack.StandardError(), "");
    XDestroyWindow(x.Get(), window);
}

// Under caps around what connecting takes, a connection that fails for want of memory says so,
// never that the display (which is there) does not answer. Runs that die before the hack's own
// code runs are the loader's, and the low-memory sweep's to judge. Two caps: on the address space,
// where the loader's reservations, given back once the libraries are in, may leave more room than
// the connection takes (the hack's few libraries do), so that the last cap the libraries fail at
// is past the connection already; and on the data (the heap and writable mappings), which those
// reservations do not count against, so that the connection meets the cap.
TEST(HackCommand, AConnectionWantingMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow takes more than any cap here";
#else
    XSide x;
    const ::Window gone = x.MakeWindow(50, 50);
    XDestroyWindow(x.Get(), gone);
    XSync(x.Get(), False);
    const std::string past = "zelvane: window " + Hex(gone) + " does not exist";
    struct Cap {
        const char* option;
        long from_kib;  // below where the loader can map the hack's libraries
    };
    constexpr Cap kCaps[] = {{"--as", 4 * 1024}, {"--data", 0}};
    // The status, or minus the signal that ended the run.
    const auto run = [&](const Cap& cap, long kib) {
        Program hack("prlimit " + std::string(cap.option) + "=" + std::to_string(kib * 1024) + " " +
                     Hack() + " --window-id " + Hex(gone));
        const std::optional<Ending> ending = hack.WaitForExit(Timeout());
        EXPECT_TRUE(ending) << cap.option << " " << kib << " KiB: the hack did not end";
        const int status = !ending ? -1000 : ending->exited ? ending->code : -ending->code;
        return Said{status, hack.StandardError()};
    };
    constexpr long kCoarseKib = 256;
    constexpr long kFineKib = 8;
    std::ostringstream table;
    int wanting_memory = 0;
    for (const Cap& cap : kCaps) {
        long connected = cap.from_kib;
        while (run(cap, connected).text.find(past) == std::string::npos) {
            connected += kCoarseKib;
            ASSERT_LT(connected, 256 * 1024)
                << cap.option << ": the hack never got past its connection";
        }
        for (long kib = std::max(connected - kCoarseKib, kFineKib); kib <= connected;
             kib += kFineKib) {
            const Said said = run(cap, kib);
            const std::string line = said.text.substr(0, said.text.find('\n'));
            table << cap.option << " " << kib << " KiB: status " << said.status << ": " << line
                  << "\n";
            // The loader's lines name the hack by its path: "/.../zelvane: error while ...".
            if (!said.text.starts_with("zelvane: ")) {
                continue;
            }
            EXPECT_TRUE(said.status == 1 || said.status == 2) << kib << " KiB: " << said.text;
            EXPECT_EQ(said.text.find('\n'), said.text.size() - 1) << kib << " KiB: " << said.text;
            if (line.find("no X display to draw on") != std::string::npos) {
                EXPECT_NE(line.find("not enough memory to connect to the X server at '" +
                                    OurDisplay() + "'"),
                          std::string::npos)
                    << cap.option << " " << kib << " KiB: " << line;
                ++wanting_memory;
            }
        }
    }
    EXPECT_GE(wanting_memory, 1) << "no cap met the connection:\n" << table.str();
    RecordProperty("table", table.str());
#endif
}

// The first height at or below `height` that the preview's cells divide, and those cells.
std::pair<int, int> PreviewHeight(int cell_size, int height, int screen_height) {
    for (;; --height) {
        const int cell =
            PreviewCellSize(static_cast<std::int16_t>(cell_size), height, screen_height);
        if (height % cell == 0) {
            return {height, cell};
        }
    }
}

// XScreenSaver's settings start the preview as "HACK --root ... --window-id ID" with ID in
// XSCREENSAVER_WINDOW too; its full-screen window comes in the variable alone. Either, smaller
// than the screen, has its cells scaled by its height against the screen's; a window given
// with --window-id alone keeps the cell size asked for.
TEST(HackCommand, XScreenSaversPreviewShowsTheScreensProportions) {
    XSide x;
    const int screen_height = x.Size(x.Root())->second;
    struct PreviewCase {
        const char* how;
        int cell_size;
        double fraction;  // of the screen's height
        bool named;       // in XSCREENSAVER_WINDOW
        bool given;       // with --window-id
    };
    // Scaled cells that do not divide the cell size asked for, so that blocks of the one size
    // are never blocks of the other.
    const PreviewCase cases[] = {
        {"settings' preview", 5, 0.4, true, true},   {"settings' preview", 5, 0.6, true, true},
        {"settings' preview", 8, 0.375, true, true}, {"variable alone", 8, 0.625, true, false},
        {"--window-id alone", 3, 0.25, false, true},
    };
    for (const PreviewCase& c : cases) {
        const auto [height, cell] =
            c.named ? PreviewHeight(c.cell_size, static_cast<int>(screen_height * c.fraction),
                                    screen_height)
                    : std::pair{(static_cast<int>(screen_height * c.fraction) / c.cell_size) *
                                    c.cell_size,
                                c.cell_size};
        const int width = cell * 60;
        SCOPED_TRACE(std::string(c.how) + ", cell size " + std::to_string(c.cell_size) + ", " +
                     std::to_string(width) + " x " + std::to_string(height) + " on a screen " +
                     std::to_string(screen_height) + " high: cells of " + std::to_string(cell));
        const ::Window window = x.MakeWindow(width, height);
        const std::string variable = c.named ? "env XSCREENSAVER_WINDOW=" + Hex(window) + " " : "";
        const std::string given = c.given ? " --window-id " + Hex(window) : "";
        Program hack(variable + Hack() + " --root --cell-size " + std::to_string(c.cell_size) +
                     given);
        const std::optional<Picture> field = x.WaitForFire(window, width, height, cell, Timeout());
        ASSERT_TRUE(field) << hack.StandardError();
        EXPECT_EQ(field->height, height / cell);
        // Not in blocks of twice the side either: the cells are this size, no larger.
        const std::optional<Picture> grabbed = x.Grab(window);
        ASSERT_TRUE(grabbed);
        EXPECT_FALSE(CellField(*grabbed, 2 * cell)) << "the cells are larger";
        kill(hack.Pid(), SIGTERM);
        ASSERT_TRUE(hack.WaitForExit(Timeout()));
        XDestroyWindow(x.Get(), window);
        XSync(x.Get(), False);
    }
}

// The text in the corner of `picture` that the hack's overlay would draw there: a rate from
// 0.0 to 99.9, "-.-", or none when the corner holds no such box.
std::optional<std::string> CornerText(const Picture& picture) {
    constexpr std::uint32_t kUntouched = 0x123456;
    std::vector<std::string> candidates{FrameRateText(std::nullopt)};
    for (int tenths = 0; tenths < 1000; ++tenths) {
        candidates.push_back(FrameRateText(tenths / 10.0));
    }
    // Only the rows the box can take are compared; the rest stays untouched.
    const auto size = static_cast<std::size_t>(picture.width) * picture.height;
    const std::size_t band =
        std::min(size, static_cast<std::size_t>(picture.width) * 9 *
                           static_cast<std::size_t>(FrameRateScale(picture.height)));
    std::vector<std::uint32_t> pixels(size, kUntouched);
    for (const std::string& text : candidates) {
        std::fill(pixels.end() - static_cast<std::ptrdiff_t>(band), pixels.end(), kUntouched);
        DrawFrameRate({pixels.data(), picture.width, picture.height, picture.width * 4}, text);
        bool same = true;
        for (std::size_t i = size - band; i < size && same; ++i) {
            const Rgb& seen = picture.pixels[i];
            const std::uint32_t colour =
                (std::uint32_t{seen.red} << 16) | (std::uint32_t{seen.green} << 8) | seen.blue;
            same = pixels[i] == kUntouched || pixels[i] == colour;
        }
        if (same) {
            return text;
        }
    }
    return std::nullopt;
}

// --fps writes the rate of the frames presented in the bottom-left corner: a rate the fire can
// have (it sleeps 100 ms after each frame, so never above ten a second, and well above one on
// any machine that runs the suite), once its first second is over; without --fps, no box.
TEST(HackCommand, FpsShowsTheRateOfTheFramesPresented) {
    XSide x;
    const ::Window window = x.MakeWindow(400, 300);
    Program hack(Hack() + " --window-id " + Hex(window) + " --cell-size 2 --fps");
    std::optional<std::string> text;
    const Clock::time_point deadline = Clock::now() + Timeout();
    while (Clock::now() < deadline && !(text && *text != FrameRateText(std::nullopt))) {
        std::this_thread::sleep_for(milliseconds(100));
        if (const std::optional<Picture> picture = x.Grab(window)) {
            text = CornerText(*picture);
        }
    }
    ASSERT_TRUE(text) << "no frame rate in the corner; " << hack.StandardError();
    ASSERT_TRUE(text->starts_with("FPS: ")) << *text;
    const double rate = std::stod(text->substr(5));
    EXPECT_GE(rate, 2.0) << *text;
    EXPECT_LE(rate, 10.5) << *text;
    kill(hack.Pid(), SIGTERM);
    ASSERT_TRUE(hack.WaitForExit(Timeout()));

    XClearWindow(x.Get(), window);
    Program plain(Hack() + " --window-id " + Hex(window) + " --cell-size 2");
    ASSERT_TRUE(x.WaitForFire(window, 400, 300, 2, Timeout())) << plain.StandardError();
    std::this_thread::sleep_for(milliseconds(1200));
    const std::optional<Picture> picture = x.Grab(window);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(CornerText(*picture)) << "a frame rate without --fps";
    XDestroyWindow(x.Get(), window);
}

}  // namespace
}  // namespace zelvane::e2e
