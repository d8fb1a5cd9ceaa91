// zelvane-saver on Weston headless with its desktop shell, which has no layer shell: the saver
// says so in one line, naming what to use instead, and ends with status 1, having shown nothing
// (not a surface made, nor a buffer attached).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/wayland/protocol_log.h"
#include "tests/e2e/wayland/sway_desktop.h"

namespace zelvane::e2e {
namespace {

namespace fs = std::filesystem;

// A headless Weston in a runtime directory of its own.
class OwnWeston {
public:
    OwnWeston() {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string pattern = std::string(runtime != nullptr ? runtime : "/tmp") + "/weston.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a directory for a Weston of our own");
        }
        directory_ = pattern;
        weston_.emplace("env XDG_RUNTIME_DIR=" + directory_.string() +
                        " weston --backend=headless-backend.so --socket=wayland-weston"
                        " --no-config --idle-time=0");
    }
    ~OwnWeston() {
        weston_.reset();
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    OwnWeston(const OwnWeston&) = delete;
    OwnWeston& operator=(const OwnWeston&) = delete;

    // Serving once its desktop shell's client has started: the socket is there, and the shell's
    // own log says so.
    bool WaitUntilServing(Clock::duration timeout) {
        return WaitUntil(
                   [&] {
                       return !weston_->Running() ||
                              (fs::exists(Display()) &&
                               weston_->StandardError().find("launching") != std::string::npos);
                   },
                   timeout) &&
               weston_->Running();
    }
    std::string Display() const { return (directory_ / "wayland-weston").string(); }
    std::string Log() const { return weston_->StandardError(); }

private:
    fs::path directory_;
    std::optional<Program> weston_;
};

std::vector<std::string> OwnLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.rfind("[", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(SaverOnWeston, SaysTheCompositorHasNoLayerShellAndShowsNothing) {
    OwnWeston weston;
    ASSERT_TRUE(weston.WaitUntilServing(Timeout())) << "Weston did not start: " << weston.Log();
    const char* saver = std::getenv("ZELVANE_E2E_SAVER_PROGRAM");
    Program program(Logged("env WAYLAND_DISPLAY=" + weston.Display() + " " +
                           (saver != nullptr ? saver : "zelvane-saver")));
    const std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running on a compositor without the layer shell";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::string said = program.StandardError();
    const std::vector<std::string> lines = OwnLines(said);
    ASSERT_EQ(lines.size(), 1u) << said;
    EXPECT_EQ(lines[0].rfind("Zelvane: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("no layer shell"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("X11"), std::string::npos) << "names nothing to use instead";
    // It asked this compositor, whose registry has a desktop shell and no layer shell.
    EXPECT_NE(said.find("\"xdg_wm_base\""), std::string::npos) << said;
    EXPECT_EQ(said.find("zwlr_layer_shell_v1\", "), std::string::npos) << said;
    EXPECT_EQ(said.find("create_surface"), std::string::npos) << "a surface was made";
    EXPECT_EQ(ProtocolLog(said).BuffersAttached(), 0);
}

}  // namespace
}  // namespace zelvane::e2e
