#include "tests/e2e/own_x_server.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <thread>

namespace zelvane::e2e {
namespace {

// Long enough for a loaded machine; a server that takes longer is killed.
constexpr auto kEndTimeout = std::chrono::seconds(10);

}  // namespace

OwnXServer::OwnXServer(const std::string& screen, const std::string& extra)
    : server_(std::in_place,
              "Xvfb -displayfd 2 -screen 0 " + screen + " -nolisten tcp -noreset " + extra,
              /*display=*/false) {}

// Shut down, so that it takes its lock file and socket with it; a stopped server is let go
// first. A killed one leaves them behind, and they are taken here.
OwnXServer::~OwnXServer() {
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

void OwnXServer::Signal(int signal) {
    kill(server_->Pid(), signal);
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
