// What the saver contract suite needs of a saver's home: how to start the saver on each of its
// targets, resize a target, touch it as a person (or the system that runs savers) does, and read
// back its picture and how it ended. One driver per home; the cases (saver_contract_test.cpp)
// are the same for all of them.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program.h"

namespace zelvane::e2e {

// What a saver draws on: a window it is given (the settings' little monitor, XScreenSaver's
// window, a page), or the whole screen.
struct SaverTarget {
    std::string name;
    int width = 0;  // the target's size in device pixels
    int height = 0;
    int cell = 0;  // the side of a cell the saver must draw there, in device pixels
};

// An input that a person or the system makes; `ends` says whether it must end the saver.
struct SaverTouch {
    std::string name;
    bool ends = true;
};

// How the saver ended. `status` is empty where the home gives none to read (a page gone has
// none); `took` is the time from the ending input to the end.
struct SaverEnding {
    std::optional<int> status;
    Clock::duration took{};
    std::string standard_error;
    std::string fault;  // what the home saw go wrong as it ended (a window left, a frame after)
};

class SaverDriver {
public:
    virtual ~SaverDriver() = default;

    virtual std::string Home() const = 0;
    virtual std::vector<SaverTarget> Targets() = 0;

    // Starts the saver on `target` and waits until it shows its fire there; false (and the
    // failure recorded) when it does not.
    virtual bool Start(const SaverTarget& target) = 0;
    // The target's picture as the screen shows it, in device pixels.
    virtual std::optional<Picture> Grab() = 0;
    // Sizes the running saver's target is resized to in turn, each giving a new run; none with
    // the reason in `why_not` where the home cannot resize its target.
    virtual std::vector<std::pair<int, int>> NewSizes(std::string& why_not) = 0;
    virtual void Resize(int width, int height) = 0;

    // What must end the saver, and what must not (each sent before every ending one).
    virtual std::vector<SaverTouch> Touches() = 0;
    virtual void Touch(const SaverTouch& touch) = 0;
    // Waits up to `timeout` for the end that the last touch caused; nothing if it still runs.
    virtual std::optional<SaverEnding> WaitForEnd(Clock::duration timeout) = 0;
    // Whether the saver still runs (for what must not end it).
    virtual bool Running() = 0;
    // Stops a saver still running, however; the next Start begins afresh.
    virtual void Stop() = 0;

    // Takes the saver's display away under it (the X server gone); false with the reason in
    // `why_not` where its home cannot lose one.
    virtual bool LoseDisplay(std::string& why_not) = 0;
    // The one line the saver must say when its display is lost.
    virtual std::string LostDisplayLine() const = 0;
};

// The driver of the home named on the suite's command line, with that home's arguments.
std::unique_ptr<SaverDriver> MakeHackDriver(const std::vector<std::string>& arguments);
std::unique_ptr<SaverDriver> MakeWineDriver(const std::vector<std::string>& arguments);
std::unique_ptr<SaverDriver> MakePageDriver(const std::vector<std::string>& arguments);
std::unique_ptr<SaverDriver> MakeIdleWaylandDriver(const std::vector<std::string>& arguments);
std::unique_ptr<SaverDriver> MakeIdleX11Driver(const std::vector<std::string>& arguments);

}  // namespace zelvane::e2e
