// Child processes for the end-to-end tests.
#include "tests/e2e/program.h"

#include "tests/e2e/wait_until.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zelvane::e2e {
namespace {

std::vector<std::string> Words(const std::string& command) {
    std::istringstream stream(command);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        throw std::invalid_argument("empty command");
    }
    return words;
}

[[noreturn]] void ExecChild(const std::vector<std::string>& words, int stderr_fd, bool display) {
    dup2(stderr_fd, STDERR_FILENO);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    if (!display) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(127);
}

}  // namespace

Program::Program(const std::string& command, bool display) {
    const std::vector<std::string> words = Words(command);
    char path[] = "/tmp/zelvane-e2e-stderr-XXXXXX";
    const int stderr_fd = mkstemp(path);
    if (stderr_fd < 0) {
        throw std::runtime_error("cannot create a file for standard error");
    }
    stderr_path_ = path;
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        ExecChild(words, stderr_fd, display);
    }
    close(stderr_fd);
    if (pid_ < 0) {
        throw std::runtime_error("cannot start " + command);
    }
}

Program::~Program() {
    if (!ending_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!stderr_path_.empty()) {
        std::remove(stderr_path_.c_str());
    }
}

bool Program::Reap(int options) {
    if (ending_) {
        return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, options) != pid_) {
        return false;
    }
    ended_ = Clock::now();
    if (WIFEXITED(status)) {
        ending_ = Ending{true, WEXITSTATUS(status)};
    } else {
        ending_ = Ending{false, WTERMSIG(status)};
    }
    return true;
}

bool Program::Running() {
    return !Reap(WNOHANG);
}

std::optional<Ending> Program::WaitForExit(Clock::duration timeout) {
    // Half a millisecond between looks: the moment of the end is known within one.
    if (!WaitUntil([&] { return Reap(WNOHANG); }, timeout,
                   [](Clock::time_point) {
                       std::this_thread::sleep_for(std::chrono::microseconds(500));
                   })) {
        return std::nullopt;
    }
    return ending_;
}

std::string Program::StandardError() const {
    std::ifstream file(stderr_path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

double Program::CpuSeconds() const {
    // schedstat counts each thread's time on the processor in nanoseconds; the tick counts of
    // /proc/PID/stat are too coarse for a process that runs a few milliseconds a second.
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    std::error_code error;
    unsigned long long nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream file(task.path() / "schedstat");
        unsigned long long on_cpu = 0;
        if (file >> on_cpu) {
            nanoseconds += on_cpu;
        }
    }
    return static_cast<double>(nanoseconds) * 1e-9;
}

bool LoaderRefused(const std::optional<Ending>& ending, const std::string& said) {
    constexpr std::array<const char*, 3> kLoaderLines = {
        "error while loading shared libraries", "cannot allocate TLS data structures",
        "cannot allocate memory for find-object data"};
    return ending && ending->exited && ending->code == 127 &&
           std::any_of(kLoaderLines.begin(), kLoaderLines.end(),
                       [&said](const char* line) { return said.find(line) != std::string::npos; });
}

bool Program::Ignores(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return ((mask >> (signal - 1)) & 1U) != 0;
        }
    }
    return false;
}

// A stop signal takes effect when the child next passes through the kernel, not when kill
// returns: until the child is seen stopped (or ended) it may still be drawing.
void Program::Pause() {
    if (kill(pid_, SIGSTOP) != 0) {
        return;
    }
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT);
}

void Program::Resume() {
    kill(pid_, SIGCONT);
}

// The first word of /proc/PID/syscall: the number of the call the main thread stopped in, -1
// when it stopped outside any call, "running" when it is not stopped at all.
std::string Program::StoppedCall() const {
    std::string call;
    std::ifstream("/proc/" + std::to_string(pid_) + "/syscall") >> call;
    return call;
}

// The desktop runtime sleeps in clock_nanosleep, Wine in pselect6, after a sched_yield: its
// NtDelayExecution yields first, and on a busy processor the stop often lands there. A 32-bit
// program (a 32-bit Windows program under Wine) makes the i386 calls, whose numbers differ, so
// the class of the executable decides.
bool Program::PausedInSleep() const {
    long call = -1;
    if (!(std::istringstream(StoppedCall()) >> call) || call < 0) {
        return false;
    }
    std::array<char, 5> elf{};  // the magic number, then the class: 1 for 32 bits, 2 for 64
    std::ifstream("/proc/" + std::to_string(pid_) + "/exe", std::ios::binary)
        .read(elf.data(), elf.size());
    constexpr std::array<long, 4> kSleeps64 = {SYS_nanosleep, SYS_clock_nanosleep, SYS_pselect6,
                                               SYS_sched_yield};
    // nanosleep, clock_nanosleep, pselect6, the last two's 64-bit-time forms, sched_yield.
    constexpr std::array<long, 6> kSleeps32 = {162, 267, 308, 407, 413, 158};
    if (elf[4] == 1) {
        return std::find(kSleeps32.begin(), kSleeps32.end(), call) != kSleeps32.end();
    }
    return std::find(kSleeps64.begin(), kSleeps64.end(), call) != kSleeps64.end();
}

bool Program::PausedOutsideCall() const {
    return StoppedCall() == "-1";
}

}  // namespace zelvane::e2e
