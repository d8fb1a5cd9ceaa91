// The desktop the saver's Wayland suites run on: a headless sway of their own with two outputs
// of different sizes and scales, hands on each (wayvnc's virtual pointer and keyboard, VncSeat),
// pictures of each output as the screen shows it (grim -o), and the window program as the
// window a saver must cover. The judge of what a saver draws there: the fire in square cells
// of C x scale pixels standing on each output's bottom edge.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/own_sway.h"
#include "tests/e2e/wayland/sway_watch.h"
#include "tests/e2e/wayland/vnc_seat.h"

namespace zelvane::e2e {

// An output as sway has it: its size in pixels and its whole scale.
struct SwayOutput {
    std::string name;
    int width = 0;
    int height = 0;
    int scale = 1;
};

class SaverSway {
public:
    // Throws std::runtime_error when sway or wayvnc does not serve within `timeout`.
    explicit SaverSway(Clock::duration timeout);

    // HEADLESS-1, 1280 x 720 at scale 1, and HEADLESS-2, 1920 x 1080 at scale 2 (at the default
    // cell size a field 108 cells tall, tall enough for black above the flames).
    static const std::vector<SwayOutput>& Outputs();
    // The output sway makes on `create_output` while a saver runs: HEADLESS-3, 800 x 600.
    static const SwayOutput& AddedOutput();

    OwnSway& Sway() { return sway_; }
    SwayWatch& Watch() { return *watch_; }
    // The pointer and keyboard whose pointer moves over `output` (one of Outputs()).
    RfbClient& Hands(const std::string& output) { return seats_.at(output)->Hands(); }
    // The output as the screen shows it, in its pixels; none when grim cannot take it.
    std::optional<Picture> Capture(const std::string& output);
    // `command` on this sway, as a child.
    std::unique_ptr<Program> Start(const std::string& command) const;
    // The window program (`command`) on `output`, its window mapped there; throws
    // std::runtime_error with what it said when it is not.
    std::unique_ptr<Program> StartWindow(const std::string& command, const std::string& output,
                                         Clock::duration timeout);

private:
    OwnSway sway_;
    std::optional<SwayWatch> watch_;
    std::map<std::string, std::unique_ptr<VncSeat>> seats_;
};

// Output `output` of `sway` as the screen shows it, in its pixels (grim -o); none when grim cannot
// take it.
std::optional<Picture> CaptureOutput(const OwnSway& sway, const std::string& output);

// Waits until `grab` shows a saver's running fire: a picture of `width` x `height` in whole
// cells of `cell` standing on the bottom edge, the bottom row of cells lit, changing from one
// picture to the next. Gives the picture; none, with the last one's fault in `last`.
std::optional<Picture> WaitForCellFire(const std::function<std::optional<Picture>()>& grab,
                                       int width, int height, int cell, Clock::duration timeout,
                                       std::string& last);

// The processes the saver started (a child for each output): its children now.
std::vector<pid_t> ChildrenOf(pid_t pid);
// Whether process `pid` is gone (reaped, or a zombie left by the saver that forked it).
bool Gone(pid_t pid);

}  // namespace zelvane::e2e
