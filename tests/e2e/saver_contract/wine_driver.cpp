// The Windows saver's home: Zelvane.scr /s under Wine on the suite's X server, touched as a person
// touches it, with real X events through the server (xdotool, by XTest): keys, a click, the
// pointer moved, another window taking the focus (through the window manager when one runs).
// Its picture is the screen's; its status is its process's (the loader given is the saver's own
// process: `wine` becomes a 32-bit program, /usr/lib/wine/wine64 runs a 64-bit one).
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "app/saver/cell_size.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

using std::chrono::milliseconds;

// What `command` prints, its last newline taken off.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

bool Succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class WineDriver : public SaverDriver {
public:
    WineDriver(std::string loader, std::string saver)
        : saver_command_(loader + " " + saver + " /s") {
        for (const char* tool : {"xdotool", "xmessage", "xprop"}) {
            if (!Succeeds(std::string("command -v ") + tool)) {
                throw std::runtime_error(std::string("no ") + tool +
                                         " (scripts/install-deps.sh --tests)");
            }
        }
        window_manager_ =
            Output("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
        if (window_manager_) {
            other_.emplace(
                "xmessage -name zelvane-other-window -title zelvane-other-window -geometry "
                "200x80+10+10 Another_window");
            WaitUntil([&] { return !(other_window_ = OtherWindow()).empty(); }, StartTimeout());
        }
    }

    std::string Home() const override { return "Zelvane.scr under Wine"; }

    std::vector<SaverTarget> Targets() override {
        const auto [width, height] = *x_.Size(x_.Root());
        return {{"the whole screen (/s)", width, height, kDefaultCellSize}};
    }

    // The pointer rests near the middle of the screen, then the saver starts over it and is
    // waited for: its window on the screen, then the keyboard focus on that window, as a user who
    // comes back to the machine finds it. Without the focus a key would go elsewhere: said, and
    // the case goes on.
    bool Start(const SaverTarget& target) override {
        Stop();
        // Wine answers GetCursorPos from its server's copy for a while after the last pointer
        // event it saw (here the last saver's). A move back to the middle would go to no Wine
        // window, and a saver started while Wine's copy held would take where the last case's
        // touch left the pointer for its rest, then end at the first report of where the
        // pointer is (seen 1 run in 12; with a rest of 200 ms in between, still once in 120
        // suites under load). So the pointer stays where the last touch left it, which Wine
        // knows, and a saver starts after a rest, as savers do.
        const std::optional<std::pair<int, int>> at = PointerLocation();
        const bool near_middle = at && std::abs(at->first - target.width / 2) <= kDrift &&
                                 std::abs(at->second - target.height / 2) <= kDrift;
        rest_x_ = near_middle ? at->first : target.width / 2;
        rest_y_ = near_middle ? at->second : target.height / 2;
        PlacePointer(rest_x_, rest_y_);
        std::this_thread::sleep_until(ended_ + kRest);
        ended_after_ = false;
        Launch();
        if (LostItsSharedPage()) {
            std::printf("[   NOTE   ] Wine could not start the saver (%s); started once more\n",
                        FirstLine(saver_->StandardError()).c_str());
            std::fflush(stdout);
            Launch();
        }
        if (!saver_->Running()) {
            const std::optional<Ending> ending = saver_->WaitForExit(milliseconds(0));
            ADD_FAILURE() << "ended before its window showed ("
                          << (ending ? (ending->exited ? "status " : "signal ") +
                                           std::to_string(ending->code)
                                     : std::string("no status"))
                          << "): " << saver_->StandardError();
            return false;
        }
        if (saver_window_.empty()) {
            ADD_FAILURE() << "no saver window within " << StartTimeout() / milliseconds(1) << " ms";
            return false;
        }
        EXPECT_TRUE(WaitUntil([&] { return HasFocus(); }, std::chrono::seconds(5)))
            << "the saver's window never took the keyboard focus (it is on " << Focus() << ")";
        return true;
    }

    // Once the saver has ended, the other windows are no longer under it and draw as they do:
    // the window manager draws the other window's frame anew as the focus falls back to it,
    // Notepad blinks its caret. The saver's part of the screen is the rest.
    std::optional<Picture> Grab() override {
        std::optional<Picture> picture = x_.Grab(x_.Root());
        if (picture && ended_after_) {
            for (const std::string& other :
                 {other_window_, notepad_ ? FirstLine(Output(kFindNotepad)) : std::string()}) {
                if (!other.empty()) {
                    LeaveOut(other, *picture);
                }
            }
        }
        return picture;
    }

    std::vector<std::pair<int, int>> NewSizes(std::string& why_not) override {
        why_not =
            "the full screen is the screen's size, and a preview keeps the size its parent's "
            "client area had when it started: the saver does not follow a resized parent";
        return {};
    }
    void Resize(int, int) override {}

    // The pointer may drift 4 pixels each way from where it rested (jitter of a mouse on a
    // desk); 5 pixels in either direction is a move.
    std::vector<SaverTouch> Touches() override {
        return {
            {"a move of 4 pixels right", false},
            {"a move of 4 pixels left and 4 down", false},
            {"a move of 4 pixels up", false},
            {"a move of 4 pixels left and 4 up", false},
            {"a move of 4 pixels right and 4 down", false},
            {"a move back to the rest", false},
            {"a key press"},
            {"a key press of Shift"},
            {"a move of 5 pixels to the right"},
            {"a move of 5 pixels up"},
            {"a move of 5 pixels down and 4 left"},
            {"a click"},
            {"another window taking the focus"},
        };
    }

    void Touch(const SaverTouch& touch) override {
        const struct {
            const char* name;
            int dx;
            int dy;
        } moves[] = {
            {"a move of 4 pixels right", 4, 0},
            {"a move of 4 pixels left and 4 down", -4, 4},
            {"a move of 4 pixels up", 0, -4},
            {"a move of 4 pixels left and 4 up", -4, -4},
            {"a move of 4 pixels right and 4 down", 4, 4},
            {"a move back to the rest", 0, 0},
            {"a move of 5 pixels to the right", 5, 0},
            {"a move of 5 pixels up", 0, -5},
            {"a move of 5 pixels down and 4 left", -4, 5},
        };
        for (const auto& move : moves) {
            if (touch.name == move.name) {
                PlacePointer(rest_x_ + move.dx, rest_y_ + move.dy);
            }
        }
        if (touch.name == "a key press") {
            Succeeds("xdotool key a");
        } else if (touch.name == "a key press of Shift") {
            Succeeds("xdotool key shift");
        } else if (touch.name == "a click") {
            Succeeds("xdotool click 1");
        } else if (touch.name == "another window taking the focus") {
            FocusAnotherWindow();
        }
        sent_ = Clock::now();
    }

    std::optional<SaverEnding> WaitForEnd(Clock::duration timeout) override {
        const std::optional<Ending> ending = saver_->WaitForExit(timeout);
        if (!ending) {
            return std::nullopt;
        }
        // The X server takes the window away once it sees the process's connection close: until
        // then the screen still shows the saver's last frame, which is no drawing of its.
        // A window manager lets go of the frame it put around the window a moment later, and
        // until then the frame shows the window's last pixels.
        std::string fault;
        if (!WaitUntil([&] { return SaverWindow().empty() && !ScreenCovered(); }, StartTimeout())) {
            fault = "its window stayed on the screen after its process had gone";
        }
        ended_after_ = true;
        return SaverEnding{ending->exited ? ending->code : 128 + ending->code,
                           saver_->Ended() - sent_, saver_->StandardError(), fault};
    }

    bool Running() override { return saver_ && saver_->Running(); }

    void Stop() override {
        if (saver_ && saver_->Running()) {
            kill(saver_->Pid(), SIGTERM);
            saver_->WaitForExit(StartTimeout());
        }
        if (saver_) {
            ended_ = Clock::now();
        }
        saver_.reset();
        notepad_.reset();
        saver_window_.clear();
    }

    bool LoseDisplay(std::string& why_not) override {
        why_not =
            "Windows gives a saver no display to lose; under Wine the X server is Wine's to lose, "
            "with Wine's own message";
        return false;
    }
    std::string LostDisplayLine() const override { return ""; }

private:
    // The saver started, then waited for until its window shows or it ends.
    void Launch() {
        saver_.emplace(saver_command_);
        WaitUntil([&] { return !(saver_window_ = SaverWindow()).empty() || !saver_->Running(); },
                  StartTimeout());
    }

    // Wine's 64-bit loader (Debian's Wine 8 comes without its preloader, which would reserve
    // the address first) maps the page every process shares with the system at its fixed address
    // 0x7ffe0000 as it makes the first thread, and ends the process with status 1 when that
    // address is taken already: "err:virtual:virtual_alloc_first_teb wine: failed to map the
    // shared user data: c0000018" (STATUS_CONFLICTING_ADDRESSES), before anything of the saver
    // has run. What lies there depends on where the new process's own mappings went, differently
    // at each start: seen once in about 450 starts of the saver alone on a loaded machine, and
    // once in 5 runs of this suite in a soak (status 1 and no line: Wine's errors were silenced
    // then). Such a start is made once more, and said.
    bool LostItsSharedPage() {
        if (saver_->Running()) {
            return false;
        }
        const std::optional<Ending> ending = saver_->WaitForExit(milliseconds(0));
        return ending && ending->exited && ending->code == 1 &&
               saver_->StandardError().find("failed to map the shared user data") !=
                   std::string::npos;
    }

    static constexpr const char* kFindNotepad =
        "xdotool search --onlyvisible --classname '^notepad\\.exe$'";

    static std::string SaverWindow() {
        return FirstLine(Output("xdotool search --onlyvisible --classname '^zelvane\\.scr$'"));
    }
    static std::string OtherWindow() {
        return FirstLine(Output("xdotool search --onlyvisible --name '^zelvane-other-window$'"));
    }
    static std::string Focus() { return Output("xdotool getwindowfocus -f"); }

    // Whether a window on the screen covers all of it, as the saver's (or its frame) does.
    bool ScreenCovered() {
        const auto [width, height] = *x_.Size(x_.Root());
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x_.Get(), x_.Root(), &root, &parent, &children, &count) == 0) {
            return false;
        }
        bool covered = false;
        for (unsigned i = 0; i < count && !covered; ++i) {
            XWindowAttributes window{};
            covered = XGetWindowAttributes(x_.Get(), children[i], &window) != 0 &&
                      window.map_state == IsViewable && window.x <= 0 && window.y <= 0 &&
                      window.x + window.width >= width && window.y + window.height >= height;
        }
        XFree(children);
        return covered;
    }

    // The window's frame (its top-level ancestor, the window manager's) blacked out.
    void LeaveOut(const std::string& id, Picture& picture) {
        ::Window window = std::stoul(id);
        for (;;) {
            ::Window root = 0;
            ::Window parent = 0;
            ::Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(x_.Get(), window, &root, &parent, &children, &count) == 0) {
                return;
            }
            XFree(children);
            if (parent == root) {
                break;
            }
            window = parent;
        }
        XWindowAttributes frame{};
        if (XGetWindowAttributes(x_.Get(), window, &frame) == 0) {
            return;
        }
        const int border = frame.border_width;
        for (int y = std::max(0, frame.y);
             y < std::min(picture.height, frame.y + frame.height + 2 * border); ++y) {
            for (int x = std::max(0, frame.x);
                 x < std::min(picture.width, frame.x + frame.width + 2 * border); ++x) {
                picture
                    .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)] = Rgb{};
            }
        }
    }

    // The keyboard's events go to the saver's window: it holds the focus, or the focus follows
    // the pointer (PointerRoot, 1: a server without a window manager) and the pointer is over it.
    bool HasFocus() const {
        const std::string focus = Focus();
        if (focus == saver_window_) {
            return true;
        }
        const std::string pointer = Output("xdotool getmouselocation");
        return focus == "1" && pointer.size() >= saver_window_.size() + 8 &&
               pointer.compare(pointer.size() - saver_window_.size() - 8, std::string::npos,
                               " window:" + saver_window_) == 0;
    }

    // Where xdotool says the pointer is ("x:512 y:384 screen:0 window:...").
    static std::optional<std::pair<int, int>> PointerLocation() {
        int x = 0;
        int y = 0;
        if (std::sscanf(Output("xdotool getmouselocation").c_str(), "x:%d y:%d", &x, &y) != 2) {
            return std::nullopt;
        }
        return std::make_pair(x, y);
    }

    // xdotool's --sync waits for a motion, and a move to where the pointer already is makes none
    // (it then gives up after many seconds): such a move is left out.
    static void PlacePointer(int x, int y) {
        if (PointerLocation() != std::make_pair(x, y)) {
            Succeeds("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
        }
    }

    // With a window manager: an X client's window, activated as a task bar or a window list
    // activates one (_NET_ACTIVE_WINDOW, which the window manager turns into the focus).
    // Without one nothing moves the X focus but Wine itself, which gives it to the window of a
    // program it starts: Notepad, timed from the moment its window shows.
    void FocusAnotherWindow() {
        if (window_manager_) {
            EXPECT_FALSE(other_window_.empty()) << "xmessage's window did not show";
            Succeeds("xdotool windowactivate " + other_window_);
            return;
        }
        notepad_.emplace("wine notepad");
        EXPECT_TRUE(WaitUntil([] { return Succeeds(kFindNotepad); }, StartTimeout()))
            << "Notepad's window did not show";
    }

    std::string saver_command_;
    XSide x_;
    bool window_manager_ = false;
    std::optional<Program> other_;
    std::string other_window_;
    std::optional<Program> saver_;
    std::optional<Program> notepad_;
    std::string saver_window_;
    static constexpr milliseconds kRest{200};
    // How far from the middle the pointer may have been left for the next rest: each case moves
    // it 5 pixels at most.
    static constexpr int kDrift = 100;
    Clock::time_point ended_;
    bool ended_after_ = false;
    int rest_x_ = 0;
    int rest_y_ = 0;
    Clock::time_point sent_;
};

}  // namespace

std::unique_ptr<SaverDriver> MakeWineDriver(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        throw std::runtime_error("the Windows saver's driver takes the loader and Zelvane.scr");
    }
    return std::make_unique<WineDriver>(arguments[0], arguments[1]);
}

}  // namespace zelvane::e2e
