/*
 * Runs a separate sway on the headless backend, with a fresh temporary directory as its runtime
 * directory, and finds its sockets by polling that directory. The constructor writes the
 * configuration and starts the process; the socket paths stay unset until WaitUntilServing has
 * found them, so Display, Ipc and On, which dereference them, belong after it has returned true.
 * The destructor ends sway first and then removes the directory.
 */
#include "tests/e2e/wayland/own_sway.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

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

}  // namespace

OwnSway::OwnSway(const std::string& configuration, const std::string& environment) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern = std::string(runtime != nullptr ? runtime : "/tmp") + "/sway.XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a directory for a sway of our own");
    }
    directory_ = pattern;
    // The temporary stream is closed at the end of this statement, so the file is written out
    // before sway starts.
    std::ofstream(directory_ / "sway.conf") << configuration << "xwayland disable\n";
    sway_.emplace("env XDG_RUNTIME_DIR=" + directory_.string() +
                  " WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman " +
                  (environment.empty() ? "" : environment + " ") + "sway -c " +
                  (directory_ / "sway.conf").string());
}

OwnSway::~OwnSway() {
    sway_.reset();
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

bool OwnSway::WaitUntilServing(Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // Left to right, the ipc_ path is dereferenced only once it has been found.
    while (!(display_ = Socket("wayland-")) || !(ipc_ = Socket("sway-ipc.")) || !Accepts(*ipc_)) {
        // A sway that has died ends the wait early.
        if (Clock::now() >= deadline || !sway_->Running()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string OwnSway::On(const std::string& command) const {
    return "env XDG_RUNTIME_DIR=" + directory_.string() + " WAYLAND_DISPLAY=" + *display_ +
           " SWAYSOCK=" + *ipc_ + " " + command;
}

std::optional<std::string> OwnSway::Socket(const std::string& prefix) const {
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
        const std::string name = entry.path().filename().string();
        // The socket check passes over the lock file (wayland-1.lock) that libwayland puts beside
        // its socket.
        if (name.rfind(prefix, 0) == 0 && entry.is_socket()) {
            return entry.path().string();
        }
    }
    return std::nullopt;
}

}  // namespace zelvane::e2e
