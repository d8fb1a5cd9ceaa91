// An Xvfb of a test's own, for what the suite's server cannot be put through: a screen of
// another size or depth, no MIT-SHM, a server stopped, killed or shut down under the running
// program. It picks a free display number itself and says which (-displayfd), never resets
// when its last client goes (-noreset), and goes with the object.
#pragma once

#include <optional>
#include <string>

#include "tests/e2e/program.h"

namespace zelvane::e2e {

class OwnXServer {
public:
    // `screen` as Xvfb takes it (1366x768x24); `extra` more arguments, space-separated.
    explicit OwnXServer(const std::string& screen = "1024x768x24", const std::string& extra = "");
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Whether it takes connections within `timeout`; Display() is good from then on.
    bool WaitUntilServing(Clock::duration timeout);
    std::string Display() const;
    Program& Process() { return *server_; }
    // Sends `signal` (SIGKILL, SIGTERM) and waits for the server to end. Its display number
    // stays taken until the object goes, so that no other server answers by its name.
    void Signal(int signal);

private:
    std::optional<std::string> Number() const;

    std::optional<Program> server_;
    std::optional<std::string> number_;
    int held_name_ = -1;  // the server's name, bound once it has gone
};

}  // namespace zelvane::e2e
