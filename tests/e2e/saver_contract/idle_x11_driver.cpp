// zelvane-saver's home on X11: the real program on the suite's X server, over the whole screen
// (above a window of another program's) and, with --background, on the root; touched as a
// person touches it, with real X events through the server (xdotool, by XTest): keys, a click,
// the pointer moved, and the signals an idle manager sends; its display lost on an X server of
// the driver's own, killed under it. Its picture is the screen's; its status is its process's.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/saver/cell_size.h"
#include "tests/e2e/own_x_server.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

bool Succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The processes `pid` has started that still run (one a screen, for the saver).
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;) {
        children.push_back(child);
    }
    return children;
}

// Whether `pid` still runs: a process not yet reaped by whoever adopted it counts as gone.
bool Runs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number;
    std::string name;
    std::string state;
    return static_cast<bool>(stat >> number >> name >> state) && state != "Z" && state != "X";
}

// The saver's windows still on the screen: override-redirect windows of its class.
int SaverWindowsShown(Display* display) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    int shown = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count; ++i) {
        XClassHint hint{};
        if (XGetClassHint(display, children[i], &hint) != 0) {
            shown += std::string(hint.res_name) == "zelvane-saver" ? 1 : 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    XFree(children);
    return shown;
}

class IdleX11Driver : public SaverDriver {
public:
    explicit IdleX11Driver(std::string saver) : saver_(std::move(saver)) {
        for (const char* tool : {"xdotool", "xmessage"}) {
            if (!Succeeds(std::string("command -v ") + tool)) {
                throw std::runtime_error(std::string("no ") + tool +
                                         ": run scripts/install-deps.sh --tests");
            }
        }
    }

    std::string Home() const override { return "zelvane-saver on X11"; }

    std::vector<SaverTarget> Targets() override {
        const auto [width, height] = *x_.Size(x_.Root());
        return {
            {"the whole screen, above another program's window", width, height, kDefaultCellSize},
            {"the root window (--background)", width, height, kDefaultCellSize},
            {"the whole screen in cells of 2 (--cell-size 2)", width, height, 2},
        };
    }

    bool Start(const SaverTarget& target) override {
        Stop();
        ended_ = false;
        const bool background = target.name.find("--background") != std::string::npos;
        if (background) {
            // The root's picture holds the windows above it: none is left there.
            other_.reset();
        } else if (!other_) {
            // Another program's window, under where the saver must cover the screen.
            other_.emplace("xmessage -title zelvane-other-window -geometry 300x100+20+20 other");
            WaitUntil([this] { return x_.Grab(x_.Root()).has_value(); }, StartTimeout());
        }
        const auto [width, height] = *x_.Size(x_.Root());
        rest_x_ = width / 2;
        rest_y_ = height / 2;
        PlacePointer(rest_x_, rest_y_);
        std::string command = "env -u WAYLAND_DISPLAY " + saver_;
        command += background ? " --background" : "";
        command += " --cell-size " + std::to_string(target.cell);
        started_ = std::time(nullptr);
        saver_process_.emplace(command);
        if (!x_.WaitForFire(x_.Root(), target.width, target.height, target.cell, StartTimeout())) {
            ADD_FAILURE() << "no fire of zelvane-saver on " << target.name << ": "
                          << saver_process_->StandardError();
            return false;
        }
        screens_ = ChildrenOf(saver_process_->Pid());
        return true;
    }

    // Once the saver has ended, the other window is no longer under it and draws itself anew
    // (its contents, and the window manager's frame around them), a moment after the saver's
    // window has gone: the saver's part of the screen is the rest.
    std::optional<Picture> Grab() override {
        std::optional<Picture> picture = x_.Grab(x_.Root());
        if (picture && ended_) {
            LeaveOutOtherWindow(*picture);
        }
        return picture;
    }

    std::vector<std::pair<int, int>> NewSizes(std::string& why_not) override {
        why_not =
            "the saver covers each monitor at the size it had when the saver started: it does "
            "not follow a screen's change of size while it runs";
        return {};
    }
    void Resize(int, int) override {}

    // The pointer may drift 4 pixels each way from where it rested (a mouse's jitter on a desk);
    // 5 pixels in either direction is a move. The idle manager's signals end it too.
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
            {"SIGTERM"},
            {"SIGINT"},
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
        } else if (touch.name == "SIGTERM" || touch.name == "SIGINT") {
            sent_ = Clock::now();
            kill(saver_process_->Pid(), touch.name == "SIGTERM" ? SIGTERM : SIGINT);
            return;
        }
        sent_ = Clock::now();
    }

    std::optional<SaverEnding> WaitForEnd(Clock::duration timeout) override {
        const std::optional<Ending> ending = saver_process_->WaitForExit(timeout);
        if (!ending) {
            return std::nullopt;
        }
        ended_ = true;
        return SaverEnding{ending->exited ? ending->code : 128 + ending->code,
                           saver_process_->Ended() - sent_, saver_process_->StandardError(),
                           Leftovers()};
    }

    bool Running() override { return saver_process_ && saver_process_->Running(); }

    void Stop() override {
        saver_process_.reset();
        own_.reset();
        WaitUntil([this] { return SaverWindowsShown(x_.Get()) == 0; }, StartTimeout());
        XClearWindow(x_.Get(), x_.Root());
        XSync(x_.Get(), False);
        screens_.clear();
    }

    // The saver on a server of the driver's own, at its fire; then the server shuts down under
    // it.
    bool LoseDisplay(std::string&) override {
        Stop();
        own_.emplace("640x480x24", "");
        if (!own_->WaitUntilServing(StartTimeout())) {
            ADD_FAILURE() << "the driver's own Xvfb did not start";
            return false;
        }
        {
            XSide own_x(own_->Display().c_str());
            started_ = std::time(nullptr);
            saver_process_.emplace("env -u WAYLAND_DISPLAY DISPLAY=" + own_->Display() + " " +
                                   saver_);
            if (!own_x.WaitForFire(own_x.Root(), 640, 480, kDefaultCellSize, StartTimeout())) {
                ADD_FAILURE() << "no fire on the driver's own server: "
                              << saver_process_->StandardError();
                return false;
            }
        }
        screens_ = ChildrenOf(saver_process_->Pid());
        sent_ = Clock::now();
        kill(own_->Process().Pid(), SIGTERM);
        own_->Process().WaitForExit(StartTimeout());
        return true;
    }

    std::string LostDisplayLine() const override {
        return "Zelvane: the connection to the X server was lost\n";
    }

private:
    // What the ended saver left behind: a screen's process, one of its windows, or a segment of
    // shared memory a screen made (each goes once the server lets go of it as well).
    std::string Leftovers() {
        std::ostringstream left;
        for (const pid_t screen : screens_) {
            if (Runs(screen)) {
                left << "a screen's process " << screen << " still runs; ";
            }
        }
        if (!WaitUntil([this] { return SaverWindowsShown(x_.Get()) == 0; }, StartTimeout())) {
            left << SaverWindowsShown(x_.Get()) << " of its windows left on the screen; ";
        }
        const std::time_t from = started_ - 1;
        const std::time_t to = std::time(nullptr) + 1;
        for (const pid_t screen : screens_) {
            const auto segments = [&] { return SharedSegmentsMadeBy(screen, from, to); };
            if (!WaitUntil([&] { return segments() == 0; }, StartTimeout())) {
                left << segments() << " segments of shared memory left by " << screen << "; ";
            }
        }
        return left.str();
    }

    // The other program's window, with the frame the window manager put around it, black.
    void LeaveOutOtherWindow(Picture& picture) {
        if (!other_) {
            return;
        }
        ::Window window = 0;
        if (FILE* search = popen(
                "xdotool search --onlyvisible --name '^zelvane-other-window$' 2>/dev/null", "r")) {
            unsigned long id = 0;
            if (std::fscanf(search, "%lu", &id) == 1) {
                window = id;
            }
            pclose(search);
        }
        // Up to the window the root holds: the window manager's frame, if any.
        for (::Window root = 0, parent = 0; window != 0; window = parent) {
            ::Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(x_.Get(), window, &root, &parent, &children, &count) == 0) {
                return;
            }
            XFree(children);
            if (parent == root) {
                break;
            }
        }
        XWindowAttributes frame{};
        if (window == 0 || XGetWindowAttributes(x_.Get(), window, &frame) == 0) {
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

    // xdotool's --sync waits for a motion, and a move to where the pointer already is makes none
    // (it then gives up after many seconds): such a move is left out.
    void PlacePointer(int x, int y) {
        ::Window root = 0;
        ::Window child = 0;
        int at_x = 0;
        int at_y = 0;
        int window_x = 0;
        int window_y = 0;
        unsigned buttons = 0;
        XQueryPointer(x_.Get(), x_.Root(), &root, &child, &at_x, &at_y, &window_x, &window_y,
                      &buttons);
        if (at_x != x || at_y != y) {
            Succeeds("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
        }
    }

    std::string saver_;
    XSide x_;
    std::optional<Program> other_;
    std::optional<Program> saver_process_;
    std::optional<OwnXServer> own_;
    std::vector<pid_t> screens_;
    bool ended_ = false;
    std::time_t started_ = 0;
    int rest_x_ = 0;
    int rest_y_ = 0;
    Clock::time_point sent_;
};

}  // namespace

std::unique_ptr<SaverDriver> MakeIdleX11Driver(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        throw std::runtime_error("the X11 idle saver's driver takes zelvane-saver's path");
    }
    return std::make_unique<IdleX11Driver>(arguments[0]);
}

}  // namespace zelvane::e2e
