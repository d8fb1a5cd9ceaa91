// sway's IPC (the i3 protocol: a magic string, the payload's length and type, then JSON) and
// grim for pictures.
#include "tests/e2e/wayland/sway_watch.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tests/e2e/wait_until.h"

namespace zelvane::e2e {
namespace {

using nlohmann::json;

// Six characters with no terminating NUL, so sizeof(kMagic) is exactly what goes on the wire.
// Written as a string literal it would be seven, and the length and type after it would be read
// one byte off.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kGetTree = 4;
// Sway sets the top bit in the type of an event, which is how one is told from a reply.
constexpr std::uint32_t kWindowEvent = 0x80000003u;

std::string SessionSocket() {
    const char* path = std::getenv("SWAYSOCK");
    if (path == nullptr) {
        throw std::runtime_error("SWAYSOCK is not set: no sway to watch");
    }
    return path;
}

// Gives a new connection at each call, which the caller must close. The zeroed address and the
// size less one keep sun_path terminated.
int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        throw std::runtime_error("cannot connect to sway at " + path);
    }
    return fd;
}

void WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A sway that has gone is an error to report, not a SIGPIPE that ends the suite.
        const ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL);
        if (written <= 0) {
            throw std::runtime_error("sway's IPC socket closed");
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    // A stream socket may hand over a message in pieces, so this goes on until all of it is in.
    // End of stream (0) is an error like any other here, and a size of 0 returns without reading.
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0) {
            throw std::runtime_error("sway's IPC socket closed");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

// The length counts the payload alone, not the 14 bytes before it (6 of magic, 4 of length, 4 of
// type): an empty kGetTree request is those 14 bytes with length 0. Both numbers go in the
// machine's own byte order, as the protocol has them.
void Send(int fd, std::uint32_t type, const std::string& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    WriteAll(fd, kMagic, sizeof(kMagic));
    WriteAll(fd, &length, sizeof(length));
    WriteAll(fd, &type, sizeof(type));
    WriteAll(fd, payload.data(), payload.size());
}

// One message: its type and its JSON.
std::pair<std::uint32_t, json> Receive(int fd) {
    char magic[sizeof(kMagic)];
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    ReadAll(fd, magic, sizeof(magic));
    ReadAll(fd, &length, sizeof(length));
    ReadAll(fd, &type, sizeof(type));
    std::string payload(length, '\0');
    ReadAll(fd, payload.data(), payload.size());
    return {type, json::parse(payload)};
}

// Takes the next message on `fd` as the reply, whatever its type. That holds only while no event
// can come in between, so commands must not go over a connection that has subscribed.
json Request(int fd, std::uint32_t type, const std::string& payload) {
    Send(fd, type, payload);
    return Receive(fd).second;
}

// Past the deadline it still polls once with no wait, so a message already there is found. A
// closed connection counts as readable too, and the read that follows then throws.
bool Readable(int fd, Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, static_cast<int>(left > 0 ? left : 0)) > 0;
}

// Windows are nodes of the tree, tiled or floating, with a pid.
void CollectViews(const json& node, std::vector<View>& views) {
    // A node without `visible` is taken as visible; one that sway marks as not visible is left
    // out.
    if (node.contains("pid") && node["pid"].is_number() && node.value("visible", true)) {
        View view;
        view.id = node["id"].get<long>();
        view.title = node.value("name", std::string());
        view.pid = node["pid"].get<pid_t>();
        view.floating = node.value("type", std::string()) == "floating_con";
        const json& rect = node["rect"];
        const json& window = node["window_rect"];
        // window_rect is relative to rect: with rect x 100 and window_rect x 2 the contents start
        // at 102, past the border.
        view.x = rect["x"].get<int>() + window["x"].get<int>();
        view.y = rect["y"].get<int>() + window["y"].get<int>();
        view.width = window["width"].get<int>();
        view.height = window["height"].get<int>();
        views.push_back(view);
    }
    // Floating windows hang in a list of their own, so a walk through `nodes` alone would miss
    // them.
    for (const char* children : {"nodes", "floating_nodes"}) {
        if (node.contains(children)) {
            for (const json& child : node[children]) {
                CollectViews(child, views);
            }
        }
    }
}

}  // namespace

SwayWatch::SwayWatch() : SwayWatch(SessionSocket()) {}

SwayWatch::SwayWatch(const std::string& socket)
    : commands_(Connect(socket)), events_(Connect(socket)) {
    if (!Request(events_, kSubscribe, R"(["window"])").value("success", false)) {
        throw std::runtime_error("sway refused the window events");
    }
}

SwayWatch::~SwayWatch() {
    close(events_);
    close(commands_);
}

// Asks for the whole tree afresh at each call. The title must match exactly, and the order is that
// of the walk, a node's tiled children before its floating ones.
std::vector<View> SwayWatch::Views(const std::string& title, pid_t pid) {
    std::vector<View> all;
    CollectViews(Request(commands_, kGetTree, ""), all);
    std::vector<View> found;
    for (const View& view : all) {
        if (view.title == title && (pid == 0 || view.pid == pid)) {
            found.push_back(view);
        }
    }
    return found;
}

std::optional<View> SwayWatch::WaitForView(const std::string& title, pid_t pid,
                                           Clock::duration timeout) {
    std::optional<View> found;
    WaitUntil(
        [&] {
            std::vector<View> views = Views(title, pid);
            if (!views.empty()) {
                found = views.front();
            }
            return found.has_value();
        },
        timeout);
    return found;
}

// Events queue on the connection from the constructor on, so a window opened before this call is
// still found. Events read on the way and not matching are dropped, and a later call will not see
// them. The deadline is fixed once, so a stream of other events cannot stretch the wait.
bool SwayWatch::WaitForNewWindow(pid_t pid, const std::function<void()>& on_new,
                                 Clock::duration timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Readable(events_, deadline)) {
        auto [type, event] = Receive(events_);
        if (type == kWindowEvent && event.value("change", std::string()) == "new" &&
            event["container"].value("pid", 0) == pid) {
            on_new();
            return true;
        }
    }
    return false;
}

bool SwayWatch::WaitForGone(long id, Clock::duration timeout) {
    return WaitUntil(
        [&] {
            std::vector<View> all;
            CollectViews(Request(commands_, kGetTree, ""), all);
            // Views leaves out windows that are not visible, so a hidden window counts as gone
            // here as well.
            return std::none_of(all.begin(), all.end(),
                                [&](const View& view) { return view.id == id; });
        },
        timeout);
}

void SwayWatch::RequestClose(const View& view) {
    Request(commands_, kRunCommand, "[con_id=" + std::to_string(view.id) + "] kill");
}

void SwayWatch::MoveToCentre(const View& view) {
    Request(commands_, kRunCommand,
            "[con_id=" + std::to_string(view.id) + "] move position center");
}

void SwayWatch::SetScale(double scale) {
    // %g drops trailing zeros: 2.0 becomes "2" and 1.5 stays "1.5".
    char text[32];
    std::snprintf(text, sizeof(text), "%g", scale);
    Request(commands_, kRunCommand, std::string("output * scale ") + text);
}

void SwayWatch::SetOutput(int width, int height, double scale) {
    char text[64];
    std::snprintf(text, sizeof(text), "output * resolution %dx%d scale %g", width, height, scale);
    Run(text);
}

void SwayWatch::Run(const std::string& command) {
    const json replies = Request(commands_, kRunCommand, command);
    // Sway answers with one result for each command in the string, so a list of commands is
    // checked one by one.
    for (const json& reply : replies) {
        if (!reply.value("success", false)) {
            throw std::runtime_error("sway refused `" + command + "`: " + reply.dump());
        }
    }
}

std::optional<Picture> SwayWatch::Capture(const View& view) {
    // The region is in the compositor's units, "X,Y WxH": a view at 102,50 of 640 by 400 gives
    // '102,50 640x400'. The quotes keep it one argument for the shell.
    const std::string command = "grim -t ppm -g '" + std::to_string(view.x) + "," +
                                std::to_string(view.y) + " " + std::to_string(view.width) + "x" +
                                std::to_string(view.height) + "' -";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::optional<Picture> picture = ReadPpm(pipe);
    // pclose closes the stream, so the picture must be read first. It also gives grim's exit
    // status: popen succeeds even where the shell cannot find grim, and a failure shows only here.
    if (pclose(pipe) != 0) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace zelvane::e2e
