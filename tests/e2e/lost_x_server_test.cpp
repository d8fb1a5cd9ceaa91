// The X server gone under the running program, killed or shut down: the window has gone with
// it, which is a failure and no close. The program ends with status 1 and one line of its own
// that says so, as it does when it loses its Wayland compositor, and not Xlib's. The same at
// every moment of the start, from before the program connects to its first frames: a server
// gone before the connection is one that never answered. The server is an Xvfb of the test's
// own, so that the suite's lives on.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "tests/e2e/e2e_config.h"
#include "tests/e2e/own_x_server.h"
#include "tests/e2e/program.h"
#include "tests/e2e/x_watch.h"

namespace zelvane::e2e {
namespace {

// The watch is on the doomed server only while the program starts: its own connection must be
// closed before the server goes, or Xlib would end this process too.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const std::string& display) {
        if (const char* suite = std::getenv("DISPLAY")) {
            suite_ = suite;
        }
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedDisplay() {
        if (suite_) {
            setenv("DISPLAY", suite_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    std::optional<std::string> suite_;
};

struct Loss {
    const char* name;
    int signal;
};

void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

std::string Name(const testing::TestParamInfo<Loss>& loss) {
    return loss.param.name;
}

class LostXServer : public testing::TestWithParam<Loss> {};

TEST_P(LostXServer, EndsTheProgramWithStatusOneAndOneLineOfItsOwn) {
    OwnXServer server;
    ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
    std::optional<Program> program;
    {
        ScopedDisplay display(server.Display());
        XWatch watch;
        program.emplace("env -u WAYLAND_DISPLAY DISPLAY=" + server.Display() + " " +
                        ProgramCommand());
        std::optional<Window> window = watch.WaitForWindow(kCaption, Timeout());
        ASSERT_TRUE(window) << "no window captioned Zelvane; stderr: " << program->StandardError();
        // Two frames of fire: the program is animating.
        ASSERT_TRUE(watch.WaitForFrames(*window, 2, Timeout())) << "no frames presented";
    }
    // The loss may be found by a write to the closed connection rather than a read: then the
    // system's SIGPIPE would end the program with no line at all (seen once in 560 starts).
    EXPECT_TRUE(program->Ignores(SIGPIPE)) << "a write to the gone server would end it silently";

    server.Signal(GetParam().signal);
    std::optional<Ending> ending = program->WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with its X server gone";
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    EXPECT_EQ(program->StandardError(), "Zelvane: the connection to the X server was lost\n");
}

INSTANTIATE_TEST_SUITE_P(Xvfb, LostXServer,
                         testing::Values(Loss{"killed", SIGKILL}, Loss{"shut_down", SIGTERM}),
                         Name);

constexpr const char* kLostLine = "Zelvane: the connection to the X server was lost\n";
constexpr const char* kNeverAnswered = "Zelvane: cannot open a display: ";

// Killed so many milliseconds after the program started: SDL opens its connection some 10 ms in,
// makes the window by 35 ms and presents its first frame by 60 ms on this machine, under load
// later; the delays cover those steps with a few to spare either side.
class XServerLostAtStart : public testing::TestWithParam<int> {};

// Where a program that should have ended waits: its system call and the kernel's wait channel.
std::string WhereItWaits(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid) + "/";
    std::string call;
    std::string channel;
    std::getline(std::ifstream(proc + "syscall"), call);
    std::getline(std::ifstream(proc + "wchan"), channel);
    return "system call " + call + ", waiting in " + channel;
}

TEST_P(XServerLostAtStart, EndsTheProgramWithStatusOneAndOneLineOfItsOwn) {
    OwnXServer server;
    ASSERT_TRUE(server.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
    Program program("env -u WAYLAND_DISPLAY DISPLAY=" + server.Display() + " " + ProgramCommand());
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
    server.Signal(SIGKILL);

    std::optional<Ending> ending = program.WaitForExit(Timeout());
    ASSERT_TRUE(ending) << "still running with its X server gone (" << WhereItWaits(program.Pid())
                        << "); stderr: " << program.StandardError();
    EXPECT_TRUE(ending->exited) << "killed by signal " << ending->code;
    EXPECT_EQ(ending->code, 1);
    const std::string text = program.StandardError();
    EXPECT_TRUE(text == kLostLine ||
                (text.rfind(kNeverAnswered, 0) == 0 && text.find('\n') == text.size() - 1))
        << text;
}

// A server started next takes the first free number, and without the hold it would be the one
// just killed: a program still connecting would then draw there and run on.
TEST(OwnXServerGone, LeavesItsNumberToNoOtherServer) {
    OwnXServer killed;
    ASSERT_TRUE(killed.WaitUntilServing(Timeout())) << "our own Xvfb did not start";
    killed.Signal(SIGKILL);
    OwnXServer next;
    ASSERT_TRUE(next.WaitUntilServing(Timeout())) << "the next Xvfb did not start";
    EXPECT_NE(next.Display(), killed.Display());
}

INSTANTIATE_TEST_SUITE_P(Xvfb, XServerLostAtStart,
                         testing::Values(0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45,
                                         48, 51, 54, 57, 60, 65, 70, 80, 90, 100, 120, 150),
                         [](const testing::TestParamInfo<int>& delay) {
                             return std::to_string(delay.param) + "ms";
                         });

}  // namespace
}  // namespace zelvane::e2e
