// The compositor killed under the running program: the window has gone with it, which is a
// failure and no close. The program ends with status 1 and one line that says so, as it does
// when it loses its X server. The compositor is a sway of the test's own, so that the suite's
// sway lives on.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/program.h"
#include "tests/e2e/wayland/sway_desktop.h"
#include "tests/e2e/wayland/sway_watch.h"

namespace zelvane::e2e {
namespace {

namespace fs = std::filesystem;

// sway binds its IPC socket, which makes the file, a moment before it listens on it.
bool Accepts(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool accepted =
        fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return accepted;
}

// A headless sway in a runtime directory of its own, started as the suite's is.
class OwnSway {
public:
    OwnSway() {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string pattern = std::string(runtime != nullptr ? runtime : "/tmp") + "/sway.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a directory for a sway of our own");
        }
        directory_ = pattern;
        std::ofstream(directory_ / "sway.conf") << "output HEADLESS-1 resolution 1024x768\n"
                                                << "xwayland disable\n";
        sway_.emplace("env XDG_RUNTIME_DIR=" + directory_.string() +
                      " WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman"
                      " sway -c " +
                      (directory_ / "sway.conf").string());
    }
    ~OwnSway() {
        sway_.reset();
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    OwnSway(const OwnSway&) = delete;
    OwnSway& operator=(const OwnSway&) = delete;

    // Its Wayland socket and its IPC socket, once it has made both and takes connections on
    // the IPC one (made after the other).
    bool WaitUntilServing(Clock::duration timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        while (!(display_ = Socket("wayland-")) || !(ipc_ = Socket("sway-ipc.")) ||
               !Accepts(*ipc_)) {
            if (Clock::now() >= deadline || !sway_->Running()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    std::string Display() const { return *display_; }
    std::string Ipc() const { return *ipc_; }
    // SIGKILL: sway has no say in it.
    void Kill() { sway_.reset(); }

private:
    std::optional<std::string> Socket(const std::string& prefix) const {
        for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && entry.is_socket()) {
                return entry.path().string();
            }
        }
        return std::nullopt;
    }

    fs::path directory_;
    std::optional<Program> sway_;
    std::optional<std::string> display_;
    std::optional<std::string> ipc_;
};

// libwayland's debug log stamps each of its lines; every other line is the program's own.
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

TEST(LostCompositor, EndsTheProgramWithStatusOneAndOneLine) {
    OwnSway sway;
    ASSERT_TRUE(sway.WaitUntilServing(Timeout())) << "our own sway did not start";
    SwayWatch watch(sway.Ipc());
    Program program(Logged("env WAYLAND_DISPLAY=" + sway.Display() + " " + ProgramCommand()));
    ASSERT_TRUE(watch.WaitForView(kCaption, program.Pid(), Timeout())) << program.StandardError();
    // Its black background and two frames of fire: the program is animating.
    ASSERT_TRUE(WaitForBuffers(program, 3, Timeout())) << "no frames presented";

    sway.Kill();
    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with its compositor gone";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::vector<std::string> lines = OwnLines(program.StandardError());
    ASSERT_EQ(lines.size(), 1u) << program.StandardError();
    EXPECT_EQ(lines[0].rfind("Zelvane: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("Wayland compositor"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace zelvane::e2e
