// A headless sway in a runtime directory of its own, started as the suite's is (tests/e2e/wayland/
// session.sh), for the cases that take their compositor away or need outputs of their own: the
// suite's sway lives on. Its sockets are absolute paths, so a program is put on it by its
// environment alone (On).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/program.h"

namespace zelvane::e2e {

class OwnSway {
public:
    // `configuration` is sway's configuration file; `environment` words of the form NAME=VALUE
    // given to sway beside the headless backend's (WLR_HEADLESS_OUTPUTS=2: two outputs).
    explicit OwnSway(const std::string& configuration = "output HEADLESS-1 resolution 1024x768\n",
                     const std::string& environment = "");
    ~OwnSway();
    OwnSway(const OwnSway&) = delete;
    OwnSway& operator=(const OwnSway&) = delete;

    // Its Wayland socket and its IPC socket, once it has made both and takes connections on
    // the IPC one (made after the other).
    bool WaitUntilServing(Clock::duration timeout);
    std::string Display() const { return *display_; }
    std::string Ipc() const { return *ipc_; }
    const std::filesystem::path& Directory() const { return directory_; }
    // `command` with the environment that puts it on this sway.
    std::string On(const std::string& command) const;
    bool Running() { return sway_ && sway_->Running(); }
    std::string Log() const { return sway_ ? sway_->StandardError() : ""; }
    // SIGKILL: sway has no say in it.
    void Kill() { sway_.reset(); }

private:
    std::optional<std::string> Socket(const std::string& prefix) const;

    std::filesystem::path directory_;
    std::optional<Program> sway_;
    std::optional<std::string> display_;
    std::optional<std::string> ipc_;
};

}  // namespace zelvane::e2e
