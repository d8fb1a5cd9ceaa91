#include "tests/e2e/own_x_server.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace zelvane::e2e {
namespace {

// Long enough for a loaded machine; a server that takes longer is killed.
constexpr auto kEndTimeout = std::chrono::seconds(10);

// Binds the name an X server of `number` listens by first (Linux's abstract socket, which a
// process's end frees at once) without listening on it, so that no server can take the number
// and a client's connection by it is refused. A descriptor, or -1 while the name is taken.
int BindServerName(const std::string& number) {
    const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + number;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (socket_fd >= 0 && bind(socket_fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        return socket_fd;
    }
    if (socket_fd >= 0) {
        close(socket_fd);
    }
    return -1;
}

}  // namespace

OwnXServer::OwnXServer(const std::string& screen, const std::string& extra)
    : server_(std::in_place,
              "Xvfb -displayfd 2 -screen 0 " + screen + " -nolisten tcp -noreset " + extra,
              /*display=*/false) {}

// Shut down, so that it takes its lock file and socket with it; a stopped server is let go
// first. A killed one leaves them behind, and they are taken here.
OwnXServer::~OwnXServer() {
    if (held_name_ >= 0) {
        close(held_name_);
    }
    if (server_->Running()) {
        kill(server_->Pid(), SIGCONT);
        kill(server_->Pid(), SIGTERM);
    }
    const std::optional<Ending> ending = server_->WaitForExit(kEndTimeout);
    server_.reset();
    if (number_ && !(ending && ending->exited)) {
        std::error_code ignored;
        std::filesystem::remove("/tmp/.X" + *number_ + "-lock", ignored);
        std::filesystem::remove("/tmp/.X11-unix/X" + *number_, ignored);
    }
}

bool OwnXServer::WaitUntilServing(Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!(number_ = Number())) {
        if (Clock::now() >= deadline || !server_->Running()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string OwnXServer::Display() const {
    std::string name = ":";
    name += number_.value_or("");
    return name;
}

// X servers started with -displayfd take the first number whose name is free, and one starting
// elsewhere on a busy machine takes this one's within milliseconds of its end: a program still
// connecting would then find that server under this one's name and draw there. The name is
// taken here the moment the server lets it go, and held until the object goes.
void OwnXServer::Signal(int signal) {
    kill(server_->Pid(), signal);
    const Clock::time_point deadline = Clock::now() + kEndTimeout;
    bool ended = false;
    while (number_ && held_name_ < 0 && Clock::now() < deadline) {
        held_name_ = BindServerName(*number_);
        if (held_name_ < 0 && ended) {
            break;  // another server has the name already
        }
        ended = !server_->Running();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    server_->WaitForExit(kEndTimeout);
}

// The number is the one line of nothing but digits on the server's standard error.
std::optional<std::string> OwnXServer::Number() const {
    std::istringstream lines(server_->StandardError());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && std::all_of(line.begin(), line.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace zelvane::e2e
