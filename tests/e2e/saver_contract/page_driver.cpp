// The saver page's home: saver.html in headless Chromium, driven by page_agent.mjs through the
// page suite's support (a child process, one command and one answer a line). Its target is the
// browser's window; it ends when the person leaves the page for good, and a page that has gone
// gives no status to read, so its end is judged by what the page held as it went: no window left,
// no frame put after.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/e2e/saver_contract/contract_timing.h"
#include "tests/e2e/saver_contract/saver_driver.h"

namespace zelvane::e2e {
namespace {

// The agent's answer: ok or not, then its fields.
struct Answer {
    bool ok = false;
    std::vector<std::string> fields;
};

class Agent {
public:
    Agent(const std::string& agent, const std::string& build) {
        int to_agent[2];
        int from_agent[2];
        if (pipe(to_agent) != 0 || pipe(from_agent) != 0) {
            throw std::runtime_error("cannot make the page agent's pipes");
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_agent[0], STDIN_FILENO);
            dup2(from_agent[1], STDOUT_FILENO);
            for (int fd : {to_agent[0], to_agent[1], from_agent[0], from_agent[1]}) {
                close(fd);
            }
            setenv("ZELVANE_WEB_BUILD", build.c_str(), 1);
            execlp("node", "node", agent.c_str(), static_cast<char*>(nullptr));
            std::perror("node");
            _exit(127);
        }
        close(to_agent[0]);
        close(from_agent[1]);
        in_ = fdopen(to_agent[1], "w");
        out_ = fdopen(from_agent[0], "r");
    }
    ~Agent() {
        std::fclose(in_);
        std::fclose(out_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    Answer Ask(const std::string& command) {
        std::fputs((command + "\n").c_str(), in_);
        std::fflush(in_);
        std::string line;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out_) != nullptr) {
            line += buffer;
            if (line.back() == '\n') {
                break;
            }
        }
        if (line.empty()) {
            return Answer{false, {"the page agent ended"}};
        }
        line.pop_back();
        Answer answer;
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, '\t');
        answer.ok = field == "ok";
        while (std::getline(fields, field, '\t')) {
            answer.fields.push_back(field);
        }
        return answer;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

std::string Fields(const Answer& answer) {
    std::string text;
    for (const std::string& field : answer.fields) {
        text += (text.empty() ? "" : " ") + field;
    }
    return text;
}

// A target of the page: its viewport in CSS pixels at a pixel ratio, with the cell the saver's
// 5 CSS pixels make in device pixels there.
struct Viewport {
    int width;
    int height;
    double ratio;
};

class PageDriver : public SaverDriver {
public:
    PageDriver(const std::string& agent, const std::string& build)
        : agent_(agent, build),
          picture_(std::filesystem::temp_directory_path() /
                   ("zelvane-saver-page-" + std::to_string(getpid()) + ".ppm")) {}
    ~PageDriver() override { std::filesystem::remove(picture_); }

    std::string Home() const override { return "the saver page in Chromium"; }

    std::vector<SaverTarget> Targets() override {
        return {
            {"the browser's window, 800 x 600 CSS pixels at a pixel ratio of 1", 800, 600, 5},
            {"the browser's window, 1024 x 768 CSS pixels at a pixel ratio of 1.5", 1536, 1152, 8}};
    }

    bool Start(const SaverTarget& target) override {
        Stop();
        const Viewport viewport =
            target.cell == 8 ? Viewport{1024, 768, 1.5} : Viewport{target.width, target.height, 1};
        std::ostringstream command;
        command << "start " << viewport.width << " " << viewport.height << " " << viewport.ratio;
        const Answer answer = agent_.Ask(command.str());
        started_ = answer.ok;
        EXPECT_TRUE(answer.ok) << Fields(answer);
        return answer.ok;
    }

    std::optional<Picture> Grab() override {
        if (!started_ || left_) {
            return std::nullopt;
        }
        const Answer answer = agent_.Ask("grab " + picture_.string());
        if (!answer.ok) {
            ADD_FAILURE() << "no picture of the page: " << Fields(answer);
            return std::nullopt;
        }
        FILE* file = std::fopen(picture_.c_str(), "rb");
        if (file == nullptr) {
            return std::nullopt;
        }
        std::optional<Picture> picture = ReadPpm(file);
        std::fclose(file);
        return picture;
    }

    std::vector<std::pair<int, int>> NewSizes(std::string&) override {
        return {{500, 600}, {700, 650}, {700, 570}};
    }

    void Resize(int width, int height) override {
        const Answer answer =
            agent_.Ask("resize " + std::to_string(width) + " " + std::to_string(height));
        EXPECT_TRUE(answer.ok) << Fields(answer);
    }

    // A click and a key ask for full screen, and the fire goes on; leaving the page ends it.
    std::vector<SaverTouch> Touches() override {
        return {{"a click", false}, {"a key press", false}, {"leaving the page"}};
    }

    void Touch(const SaverTouch& touch) override {
        const Answer answer = agent_.Ask("touch " + touch.name);
        EXPECT_TRUE(answer.ok) << touch.name << ": " << Fields(answer);
        if (touch.ends) {
            left_ = true;
            ending_.reset();
            if (answer.ok && !answer.fields.empty()) {
                ending_ = SaverEnding{
                    std::nullopt, std::chrono::milliseconds(std::atol(answer.fields[0].c_str())),
                    "", answer.fields.size() > 1 ? answer.fields[1] : ""};
            }
        }
    }

    std::optional<SaverEnding> WaitForEnd(Clock::duration) override { return ending_; }

    bool Running() override {
        const Answer answer = agent_.Ask("running");
        return answer.ok && !answer.fields.empty() && answer.fields[0] == "1";
    }

    void Stop() override {
        if (started_) {
            agent_.Ask("stop");
        }
        started_ = false;
        left_ = false;
    }

    bool LoseDisplay(std::string& why_not) override {
        why_not = "a page has no display to lose: its browser window is its screen";
        return false;
    }
    std::string LostDisplayLine() const override { return ""; }

private:
    Agent agent_;
    std::filesystem::path picture_;
    bool started_ = false;
    bool left_ = false;
    std::optional<SaverEnding> ending_;
};

}  // namespace

std::unique_ptr<SaverDriver> MakePageDriver(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) {
        throw std::runtime_error("the page's driver takes page_agent.mjs and the web build");
    }
    return std::make_unique<PageDriver>(arguments[0], arguments[1]);
}

}  // namespace zelvane::e2e
