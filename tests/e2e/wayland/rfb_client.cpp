/*
 * Speaks the client's side of RFB 3.8 to a VNC server on a Unix socket, to send it pointer and key
 * events. The constructor goes through the whole handshake in the order the protocol fixes and
 * takes the screen's size from its last message, so a constructed client is ready for MovePointer
 * and Tap. All traffic goes through Send and Receive, which move exactly the bytes asked for or
 * throw.
 */
#include "tests/e2e/wayland/rfb_client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zelvane::e2e {
namespace {

constexpr char kVersion[] = "RFB 003.008\n";
// Leaves out the terminating zero: the version message is exactly 12 bytes.
constexpr std::size_t kVersionSize = sizeof(kVersion) - 1;
constexpr std::uint8_t kSecurityNone = 1;
constexpr std::uint8_t kKeyEvent = 4;
constexpr std::uint8_t kPointerEvent = 5;

// RFB sends its integers with the high byte first, whatever the host's order.
std::uint32_t Big32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

int Big16(const std::uint8_t* bytes) {
    return bytes[0] << 8 | bytes[1];
}

void PutBig16(std::uint8_t* bytes, int value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

}  // namespace

RfbClient::RfbClient(const std::string& socket_path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Stops one byte short of the zeroed array, so the path stays terminated.
    socket_path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // The error text is taken before close, which may change errno.
        const std::string why = std::strerror(errno);
        if (fd_ >= 0) {
            close(fd_);
        }
        throw std::runtime_error("cannot connect to the VNC server at " + socket_path + ": " + why);
    }
    try {
        std::array<char, kVersionSize> version{};
        Receive(version.data(), version.size());
        if (std::string(version.data(), version.size()).rfind("RFB 003.", 0) != 0) {
            throw std::runtime_error("the VNC server does not speak RFB");
        }
        Send(kVersion, kVersionSize);
        std::uint8_t count = 0;
        Receive(&count, 1);
        // A count of zero is the server's refusal, and a reason follows in place of the list of
        // types.
        if (count == 0) {
            throw std::runtime_error("the VNC server refused: " + ReceiveReason());
        }
        std::vector<std::uint8_t> types(count);
        Receive(types.data(), types.size());
        if (std::find(types.begin(), types.end(), kSecurityNone) == types.end()) {
            throw std::runtime_error("the VNC server wants authentication");
        }
        Send(&kSecurityNone, 1);
        std::array<std::uint8_t, 4> result{};
        Receive(result.data(), result.size());
        if (Big32(result.data()) != 0) {
            throw std::runtime_error("the VNC server refused: " + ReceiveReason());
        }
        // A nonzero flag asks the server to leave other clients connected.
        const std::uint8_t shared = 1;
        Send(&shared, 1);
        // ServerInit: width, height, a pixel format of 16 bytes, the desktop's name.
        std::array<std::uint8_t, 24> init{};
        Receive(init.data(), init.size());
        width_ = Big16(init.data());
        height_ = Big16(init.data() + 2);
        // The name's length is at byte 20, after 2 + 2 + 16 bytes. The name is read only to take
        // it off the stream.
        std::vector<char> name(Big32(init.data() + 20));
        Receive(name.data(), name.size());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the socket is
        // closed here.
        close(fd_);
        throw;
    }
}

RfbClient::~RfbClient() {
    close(fd_);
}

void RfbClient::MovePointer(int x, int y, std::uint8_t buttons) {
    std::array<std::uint8_t, 6> event{kPointerEvent, buttons};
    // Coordinates follow the type and the button mask, as two bytes each: x = 300 is sent as 1,
    // 44.
    PutBig16(event.data() + 2, x);
    PutBig16(event.data() + 4, y);
    Send(event.data(), event.size());
}

void RfbClient::Tap(std::uint32_t keysym) {
    for (const std::uint8_t down : {std::uint8_t{1}, std::uint8_t{0}}) {
        // Bytes 2 and 3 are the message's padding and stay zero; the keysym fills the last four.
        std::array<std::uint8_t, 8> event{kKeyEvent, down};
        PutBig16(event.data() + 4, static_cast<int>(keysym >> 16));
        PutBig16(event.data() + 6, static_cast<int>(keysym & 0xffff));
        Send(event.data(), event.size());
    }
}

void RfbClient::Send(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const char*>(bytes);
    while (size > 0) {
        // MSG_NOSIGNAL turns a lost connection into an error return; without it SIGPIPE could end
        // the test process.
        const ssize_t sent = send(fd_, next, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            throw std::runtime_error(std::string("the VNC server went: ") + std::strerror(errno));
        }
        // send may take only part of the bytes, so the loop goes on with the rest.
        next += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

void RfbClient::Receive(void* bytes, std::size_t size) {
    auto* next = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t got = recv(fd_, next, size, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the peer's orderly close, which in the middle of a message is a failure too.
        if (got <= 0) {
            throw std::runtime_error("the VNC server closed the connection");
        }
        next += got;
        size -= static_cast<std::size_t>(got);
    }
}

std::string RfbClient::ReceiveReason() {
    std::array<std::uint8_t, 4> length{};
    Receive(length.data(), length.size());
    // The reason is a 32-bit length and then that many characters, with no terminator.
    std::string reason(Big32(length.data()), '\0');
    Receive(reason.data(), reason.size());
    return reason;
}

}  // namespace zelvane::e2e
