/*
 * Gives the tests their own connection to the X server, opened by the constructor and held until
 * the destructor closes it. Windows are made, measured and read back as pictures over that
 * connection. The wait for a fire repeats the grab until one picture passes its checks, then
 * reduces it to one value per cell. The segment count stands apart and reads the kernel's table
 * instead.
 */
#include "tests/e2e/xscreensaver/x_side.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/cell_picture.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/x_picture.h"

namespace zelvane::e2e {

std::string Hex(::Window window) {
    // The longest text, "0x", 16 digits of a 64-bit id and the ending null, takes 19 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

// The kernel's table of segments: a header line, then one a line: key, id, permissions, size,
// creator's pid, last pid, attachments, four ids, and the times of the last attachment, the
// last detachment and the last change (creation, or a change of its permissions).
int SharedSegmentsMadeBy(pid_t creator, std::time_t from, std::time_t to) {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    int count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long long value[14] = {};
        for (long long& field : value) {
            fields >> field;
        }
        const long long pid = value[4];
        const long long changed = value[13];
        // A line with fewer than 14 readable numbers leaves the stream failed and is not counted.
        // Both ends of the time range count.
        count += fields && pid == creator && changed >= from && changed <= to ? 1 : 0;
    }
    return count;
}

XSide::XSide(const char* display) : display_(XOpenDisplay(display)) {
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the harness");
    }
}

XSide::~XSide() {
    XCloseDisplay(display_);
}

::Window XSide::MakeWindow(int width, int height) {
    XSetWindowAttributes attributes{};
    // Keeps a window manager from intercepting the map request below, so the window keeps the size
    // asked for.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const ::Window window = XCreateWindow(
        display_, Root(), 10, 10, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display_, window);
    // Xlib buffers requests; this waits until the server has handled them, so another client can
    // use the returned id at once.
    XSync(display_, False);
    return window;
}

std::optional<std::pair<int, int>> XSide::Size(::Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    return std::pair{attributes.width, attributes.height};
}

std::optional<Picture> XSide::Grab(::Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    return ReadPicture(display_, window, attributes.width, attributes.height, attributes.visual);
}

std::optional<Picture> XSide::WaitForFire(::Window window, int width, int height, int cell,
                                          std::chrono::steady_clock::duration timeout) {
    std::optional<Picture> field;
    WaitUntil(
        [&] {
            const std::optional<Picture> picture = Grab(window);
            // The size is checked first, so a picture grabbed before a resize took effect is
            // passed over.
            if (picture && picture->width == width && picture->height == height &&
                BottomLit(*picture, cell)) {
                field = CellField(*picture, cell);
            }
            return field.has_value();
        },
        timeout,
        [](Clock::time_point) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    // Still empty if the timeout passed without a matching picture.
    return field;
}

}  // namespace zelvane::e2e
