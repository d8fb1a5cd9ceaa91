// The XScreenSaver hack's home: the real hack on the suite's X server, on a window the harness
// makes (as `--window-id` names one), on the root (the whole screen) and on XScreenSaver's window
// (XSCREENSAVER_WINDOW, its preview scaled to the screen); ended by the signals XScreenSaver
// sends and by its window's destruction, leaving no shared memory behind; its display lost on an X
// server of the driver's own, killed under it. GoogleTest before Xlib, whose macros (None, Bool)
// would rename its identifiers.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/saver/cell_size.h"
#include "tests/e2e/own_x_server.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/x_side.h"

namespace zelvane::e2e {
namespace {

class HackDriver : public SaverDriver {
public:
    explicit HackDriver(std::string hack) : hack_(std::move(hack)) {}

    std::string Home() const override { return "the XScreenSaver hack"; }

    std::vector<SaverTarget> Targets() override {
        const auto [width, height] = *x_.Size(x_.Root());
        return {
            {"a window given by --window-id", 400, 300, 2},
            {"the root (--root)", width, height, kDefaultCellSize},
            {"XScreenSaver's window, a preview (XSCREENSAVER_WINDOW)", 300, 200,
             PreviewCellSize(kDefaultCellSize, 200, height)},
        };
    }

    bool Start(const SaverTarget& target) override {
        Stop();
        std::string command = hack_;
        if (target.name.find("--root") != std::string::npos) {
            window_ = x_.Root();
            command += " --root";
        } else {
            window_ = x_.MakeWindow(target.width, target.height);
            made_ = true;
            if (target.name.find("XSCREENSAVER_WINDOW") != std::string::npos) {
                command = "env XSCREENSAVER_WINDOW=" + Hex(window_) + " " + command;
            } else {
                command += " --window-id " + Hex(window_);
            }
        }
        command +=
            " --cell-size " + std::to_string(target.name.find("--window-id") != std::string::npos
                                                 ? target.cell
                                                 : kDefaultCellSize);
        hack_process_.emplace(command);
        // At its fire, and so with its stop signals caught: a signal that comes before the hack
        // has set up (a few milliseconds) ends it as the signal ends any program.
        if (!x_.WaitForFire(window_, target.width, target.height, target.cell, StartTimeout())) {
            ADD_FAILURE() << "no fire of the hack's on " << target.name << ": "
                          << hack_process_->StandardError();
            return false;
        }
        return true;
    }

    std::optional<Picture> Grab() override {
        return window_ != 0 ? x_.Grab(window_) : std::nullopt;
    }

    std::vector<std::pair<int, int>> NewSizes(std::string&) override {
        // Sizes no whole number of cells, each tall enough for black above the flames.
        return {{263, 231}, {517, 402}};
    }

    void Resize(int width, int height) override {
        XResizeWindow(x_.Get(), window_, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XSync(x_.Get(), False);
    }

    // XScreenSaver's signals, and the window taken away (the hack's target is not its own).
    std::vector<SaverTouch> Touches() override {
        return {{"SIGTERM"}, {"SIGINT"}, {"its window destroyed"}};
    }

    void Touch(const SaverTouch& touch) override {
        sent_ = Clock::now();
        if (touch.name == "its window destroyed") {
            XDestroyWindow(x_.Get(), window_);
            XSync(x_.Get(), False);
            window_ = 0;
            made_ = false;
            return;
        }
        kill(hack_process_->Pid(), touch.name == "SIGTERM" ? SIGTERM : SIGINT);
    }

    std::optional<SaverEnding> WaitForEnd(Clock::duration timeout) override {
        const std::optional<Ending> ending = hack_process_->WaitForExit(timeout);
        if (!ending) {
            return std::nullopt;
        }
        return SaverEnding{ending->exited ? ending->code : 128 + ending->code,
                           hack_process_->Ended() - sent_, hack_process_->StandardError(),
                           SegmentsLeft()};
    }

    bool Running() override { return hack_process_ && hack_process_->Running(); }

    void Stop() override {
        hack_process_.reset();
        own_.reset();
        if (made_) {
            XDestroyWindow(x_.Get(), window_);
        } else if (window_ != 0) {
            XClearWindow(x_.Get(), window_);
        }
        XSync(x_.Get(), False);
        window_ = 0;
        made_ = false;
    }

    // The hack on a server of the driver's own, at its fire; then the server shuts down under it.
    bool LoseDisplay(std::string&) override {
        Stop();
        own_.emplace("640x480x24", "");
        if (!own_->WaitUntilServing(StartTimeout())) {
            ADD_FAILURE() << "the driver's own Xvfb did not start";
            return false;
        }
        {
            XSide own_x(own_->Display().c_str());
            hack_process_.emplace("env DISPLAY=" + own_->Display() + " " + hack_ + " --root");
            if (!own_x.WaitForFire(own_x.Root(), 640, 480, kDefaultCellSize, StartTimeout())) {
                ADD_FAILURE() << "no fire on the driver's own server: "
                              << hack_process_->StandardError();
                return false;
            }
        }
        sent_ = Clock::now();
        kill(own_->Process().Pid(), SIGTERM);
        own_->Process().WaitForExit(StartTimeout());
        return true;
    }

    std::string LostDisplayLine() const override {
        return "zelvane: the connection to the X server was lost\n";
    }

private:
    // No segment of shared memory left once it has ended (marked for removal, each goes once
    // the server has let go of it as well, at once or when it sees the connection close).
    std::string SegmentsLeft() const {
        const auto wall = [](Clock::time_point moment) {
            return std::chrono::system_clock::to_time_t(
                std::chrono::system_clock::now() -
                std::chrono::duration_cast<std::chrono::system_clock::duration>(Clock::now() -
                                                                                moment));
        };
        const std::time_t from = wall(hack_process_->Started()) - 1;
        const std::time_t to = wall(hack_process_->Ended()) + 1;
        const auto left = [&] { return SharedSegmentsMadeBy(hack_process_->Pid(), from, to); };
        if (WaitUntil([&] { return left() == 0; }, StartTimeout())) {
            return "";
        }
        return std::to_string(left()) + " segments of shared memory left behind";
    }

    std::string hack_;
    // Kept from the first case to the last, so that a bare server does not reset between two
    // cases once the hack's connection has gone.
    XSide x_;
    ::Window window_ = 0;
    bool made_ = false;
    std::optional<Program> hack_process_;
    std::optional<OwnXServer> own_;
    Clock::time_point sent_;
};

}  // namespace

std::unique_ptr<SaverDriver> MakeHackDriver(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        throw std::runtime_error("the hack's driver takes the hack's path");
    }
    return std::make_unique<HackDriver>(arguments[0]);
}

}  // namespace zelvane::e2e
