/*
 * Starts a private headless sway and gives tests the means to run programs on it, photograph its
 * outputs and judge what they show. The output lists feed both the compositor's configuration and
 * the seats, so sizes and names come from one place. Construction waits for sway to serve before
 * anything connects to it; after that, programs and screen captures both go through the command
 * that sway's On() builds. The free functions take their pictures or process ids from the caller,
 * so they also work on a sway nested in this one.
 */
#include "tests/e2e/wayland/saver_sway.h"

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {
namespace {

// One line per output, such as "output HEADLESS-2 resolution 1920x1080 scale 2". The added output
// gets its line too, though sway starts without it: the setting waits for an output of that name
// to appear.
std::string Configuration() {
    std::string text;
    for (const SwayOutput& output : SaverSway::Outputs()) {
        text += "output " + output.name + " resolution " + std::to_string(output.width) + "x" +
                std::to_string(output.height) + " scale " + std::to_string(output.scale) + "\n";
    }
    const SwayOutput& added = SaverSway::AddedOutput();
    text += "output " + added.name + " resolution " + std::to_string(added.width) + "x" +
            std::to_string(added.height) + " scale 1\n";
    return text;
}

}  // namespace

// Sizes are in pixels, so the second output is 960 x 540 in sway's units. Order matters: tests
// take back() as the scaled output and front() as the plain one.
const std::vector<SwayOutput>& SaverSway::Outputs() {
    static const std::vector<SwayOutput> outputs = {{"HEADLESS-1", 1280, 720, 1},
                                                    {"HEADLESS-2", 1920, 1080, 2}};
    return outputs;
}

const SwayOutput& SaverSway::AddedOutput() {
    static const SwayOutput added = {"HEADLESS-3", 800, 600, 1};
    return added;
}

// The count passed to wlroots leaves the added output out. Sway must be serving before the watch
// and the seats are made, since they connect to it.
SaverSway::SaverSway(Clock::duration timeout)
    : sway_(Configuration(), "WLR_HEADLESS_OUTPUTS=" + std::to_string(Outputs().size())) {
    if (!sway_.WaitUntilServing(timeout)) {
        throw std::runtime_error("our own sway did not start: " + sway_.Log());
    }
    watch_.emplace(sway_.Ipc());
    for (const SwayOutput& output : Outputs()) {
        seats_.emplace(output.name, std::make_unique<VncSeat>(sway_, output.name, timeout));
    }
}

std::optional<Picture> SaverSway::Capture(const std::string& output) {
    return CaptureOutput(sway_, output);
}

std::optional<Picture> CaptureOutput(const OwnSway& sway, const std::string& output) {
    std::FILE* pipe = popen(sway.On("grim -t ppm -o " + output + " - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::optional<Picture> picture = ReadPpm(pipe);
    // A picture that parsed is still dropped if the command ended with a failure. Reading comes
    // first because pclose waits for the command to end.
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    return picture;
}

std::unique_ptr<Program> SaverSway::Start(const std::string& command) const {
    return std::make_unique<Program>(sway_.On(command));
}

std::unique_ptr<Program> SaverSway::StartWindow(const std::string& command,
                                                const std::string& output,
                                                Clock::duration timeout) {
    // A new window opens on the focused output.
    watch_->Run("focus output " + output);
    std::unique_ptr<Program> window = Start(command);
    if (!watch_->WaitForView("Zelvane", window->Pid(), timeout)) {
        throw std::runtime_error("no window of `" + command + "` on " + output + ": " +
                                 window->StandardError());
    }
    return window;
}

// Succeeds on a picture of the right size, lit at the bottom and in whole cells, that differs from
// the previous such picture; so it takes at least two grabs, about 50 ms apart. On failure `last`
// holds the latest reason, which a failed grab leaves as it was.
std::optional<Picture> WaitForCellFire(const std::function<std::optional<Picture>()>& grab,
                                       int width, int height, int cell, Clock::duration timeout,
                                       std::string& last) {
    std::optional<Picture> earlier;
    std::optional<Picture> seen;
    last = "no picture";
    const bool running = WaitUntil(
        [&] {
            std::optional<Picture> picture = grab();
            if (!picture) {
                return false;
            }
            if (picture->width != width || picture->height != height) {
                last = "a picture of " + std::to_string(picture->width) + " x " +
                       std::to_string(picture->height);
                return false;
            }
            if (!BottomLit(*picture, cell)) {
                last = "a picture whose bottom row of cells of " + std::to_string(cell) +
                       " is not lit";
                return false;
            }
            const std::string broken = FirstBrokenCell(*picture, cell);
            if (!broken.empty()) {
                last = "a picture not in whole cells of " + std::to_string(cell) +
                       " standing on the bottom edge: " + broken;
                // A broken picture restarts the comparison, so movement is never measured across
                // it.
                earlier.reset();
                return false;
            }
            const bool moving = earlier && !SamePixels(*earlier, *picture);
            last = "a picture that did not change";
            // Copied first, because the next line moves the picture away.
            earlier = picture;
            seen = std::move(picture);
            return moving;
        },
        timeout,
        [](Clock::time_point) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    return running ? seen : std::nullopt;
}

// Lists the children started by the process's main thread. A process that no longer exists yields
// an empty list.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; file >> child;) {
        children.push_back(child);
    }
    return children;
}

// A zombie counts as gone: it has ended and only waits to be reaped. Searching from the right
// copes with a command name that itself contains a parenthesis: in "7 (a) b) Z 1" the last one is
// found, and the state stands two characters on.
bool Gone(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text)) {
        return true;
    }
    // The state follows the command's closing parenthesis.
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

}  // namespace zelvane::e2e
