// A VNC viewer reduced to what a person's hands do: the RFB protocol (version 3.8, security type
// None) spoken to a VNC server on a Unix socket, then pointer and key events, a few bytes each.
// wayvnc turns them into a virtual pointer and keyboard on the compositor's seat, so that the
// program under test gets them as it gets a real mouse's and keyboard's. Nothing on the screen is
// asked for: no framebuffer update is requested.
#pragma once

#include <cstdint>
#include <string>

namespace zelvane::e2e {

class RfbClient {
public:
    // Connects to the server listening on `socket` and shakes hands; throws std::runtime_error
    // with the server's reason when it refuses.
    explicit RfbClient(const std::string& socket);
    ~RfbClient();
    RfbClient(const RfbClient&) = delete;
    RfbClient& operator=(const RfbClient&) = delete;

    // The framebuffer's size the server announced: the output's, in its pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The pointer to (x, y) of the framebuffer, with the buttons of `buttons` held (bit 0 the
    // left one).
    void MovePointer(int x, int y, std::uint8_t buttons = 0);
    // A key pressed and let go: an X keysym ('a' is 0x61).
    void Tap(std::uint32_t keysym);

private:
    void Send(const void* bytes, std::size_t size);
    void Receive(void* bytes, std::size_t size);
    std::string ReceiveReason();

    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zelvane::e2e
