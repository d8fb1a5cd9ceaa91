// zelvane-saver's home on Wayland: the real saver on a headless sway of the driver's own with two
// outputs of different sizes and scales (SaverSway), each output a target, its cells C x scale
// pixels; touched through the seat as a person's hands touch it (wayvnc's virtual pointer and
// keyboard driven over RFB, and wtype's keyboard) and ended by the signals an idle manager
// sends; its compositor lost by killing that sway under it. A saver that ends leaves none of its
// screens' processes behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/saver/cell_size.h"
#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"
#include "tests/e2e/wayland/saver_sway.h"

namespace zelvane::e2e {
namespace {

constexpr std::uint32_t kKeysymA = 0x61;

class IdleWaylandDriver : public SaverDriver {
public:
    explicit IdleWaylandDriver(std::string saver) : saver_(std::move(saver)) {}

    std::string Home() const override { return "zelvane-saver on sway (Wayland)"; }

    std::vector<SaverTarget> Targets() override {
        std::vector<SaverTarget> targets;
        for (const SwayOutput& output : SaverSway::Outputs()) {
            targets.push_back({output.name + " at scale " + std::to_string(output.scale),
                               output.width, output.height, kDefaultCellSize * output.scale});
        }
        // A cell size of its own, on the scaled output.
        const SwayOutput& scaled = SaverSway::Outputs().back();
        targets.push_back(
            {scaled.name + " at scale " + std::to_string(scaled.scale) + ", --cell-size 3",
             scaled.width, scaled.height, 3 * scaled.scale});
        return targets;
    }

    bool Start(const SaverTarget& target) override {
        Stop();
        if (!desk_) {
            desk_.emplace(StartTimeout());
        }
        output_ = *OutputOf(target);
        const int cell = target.cell / output_.scale;
        // The pointer rests in the middle of the output as the saver starts. wayvnc passes on
        // only a pointer that moved: the last case may have left it there, on another output.
        Hands().MovePointer(output_.width / 2 - 1, output_.height / 2);
        Hands().MovePointer(output_.width / 2, output_.height / 2);
        saver_process_ = desk_->Start(saver_ + " --cell-size " + std::to_string(cell));
        std::string last;
        if (!WaitForCellFire([&] { return desk_->Capture(output_.name); }, target.width,
                             target.height, target.cell, StartTimeout(), last)) {
            ADD_FAILURE() << "no fire of the saver's on " << target.name << "; the last was "
                          << last << "; it said: " << saver_process_->StandardError();
            return false;
        }
        children_ = ChildrenOf(saver_process_->Pid());
        return true;
    }

    std::optional<Picture> Grab() override {
        return desk_ ? desk_->Capture(output_.name) : std::nullopt;
    }

    // The output's mode changed under the running saver: sizes no whole number of cells.
    std::vector<std::pair<int, int>> NewSizes(std::string&) override {
        return {{1003, 701}, {1201, 642}};
    }

    void Resize(int width, int height) override {
        desk_->Watch().Run("output " + output_.name + " resolution " + std::to_string(width) + "x" +
                           std::to_string(height));
        resized_ = true;
    }

    std::vector<SaverTouch> Touches() override {
        return {{"a pointer's jitter of up to 3 pixels", false},
                {"a pointer move of 16 pixels"},
                {"a key"},
                {"a key typed by wtype"},
                {"a click"},
                {"SIGTERM"},
                {"SIGINT"}};
    }

    void Touch(const SaverTouch& touch) override {
        const int x = output_.width / 2;
        const int y = output_.height / 2;
        sent_ = Clock::now();
        if (touch.name.find("jitter") != std::string::npos) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {3, 2}, {2, 3}, {0, 1}}) {
                Hands().MovePointer(x + dx, y + dy);
            }
        } else if (touch.name.find("move") != std::string::npos) {
            for (int step = 4; step <= 16; step += 4) {
                Hands().MovePointer(x + step, y + step);
            }
        } else if (touch.name == "a key") {
            Hands().Tap(kKeysymA);
        } else if (touch.name.find("wtype") != std::string::npos) {
            if (!Type(desk_->Sway(), "z", StartTimeout())) {
                ADD_FAILURE() << "wtype failed";
            }
        } else if (touch.name == "a click") {
            Hands().MovePointer(x, y + 1, 1);
            Hands().MovePointer(x, y + 1, 0);
        } else {
            kill(saver_process_->Pid(), touch.name == "SIGTERM" ? SIGTERM : SIGINT);
        }
    }

    std::optional<SaverEnding> WaitForEnd(Clock::duration timeout) override {
        const std::optional<Ending> ending = saver_process_->WaitForExit(timeout);
        if (!ending) {
            return std::nullopt;
        }
        return SaverEnding{ending->exited ? ending->code : 128 + ending->code,
                           saver_process_->Ended() - sent_, saver_process_->StandardError(),
                           ChildrenLeft()};
    }

    bool Running() override { return saver_process_ && saver_process_->Running(); }

    void Stop() override {
        if (saver_process_ && saver_process_->Running()) {
            for (const pid_t child : ChildrenOf(saver_process_->Pid())) {
                kill(child, SIGKILL);
            }
        }
        saver_process_.reset();
        children_.clear();
        if (lost_) {
            desk_.reset();
            lost_ = false;
        } else if (resized_) {
            desk_->Watch().Run("output " + output_.name + " resolution " +
                               std::to_string(output_.width) + "x" +
                               std::to_string(output_.height));
        }
        resized_ = false;
    }

    // The saver at its fire; then its sway killed under it.
    bool LoseDisplay(std::string&) override {
        if (!Start(Targets().front())) {
            return false;
        }
        sent_ = Clock::now();
        desk_->Sway().Kill();
        lost_ = true;
        return true;
    }

    std::string LostDisplayLine() const override {
        return "Zelvane: the connection to the Wayland compositor was lost\n";
    }

private:
    static std::optional<SwayOutput> OutputOf(const SaverTarget& target) {
        for (const SwayOutput& output : SaverSway::Outputs()) {
            if (target.name.rfind(output.name + " ", 0) == 0) {
                return output;
            }
        }
        return std::nullopt;
    }

    RfbClient& Hands() { return desk_->Hands(output_.name); }

    // Every screen's process ends with the saver: one left would go on drawing.
    std::string ChildrenLeft() const {
        int left = 0;
        for (const pid_t child : children_) {
            left += Gone(child) ? 0 : 1;
        }
        return left == 0 ? "" : std::to_string(left) + " of its screens' processes left running";
    }

    std::string saver_;
    std::optional<SaverSway> desk_;
    SwayOutput output_;
    std::unique_ptr<Program> saver_process_;
    std::vector<pid_t> children_;
    Clock::time_point sent_;
    bool resized_ = false;
    bool lost_ = false;
};

}  // namespace

std::unique_ptr<SaverDriver> MakeIdleWaylandDriver(const std::vector<std::string>& arguments) {
    const char* from_session = std::getenv("ZELVANE_E2E_SAVER_PROGRAM");
    if (arguments.size() > 1 || (arguments.empty() && from_session == nullptr)) {
        throw std::runtime_error(
            "the Wayland saver's driver takes zelvane-saver's path, or ZELVANE_E2E_SAVER_PROGRAM");
    }
    return std::make_unique<IdleWaylandDriver>(arguments.empty() ? from_session : arguments[0]);
}

}  // namespace zelvane::e2e
