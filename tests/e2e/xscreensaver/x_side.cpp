#include "tests/e2e/xscreensaver/x_side.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/wait_until.h"
#include "tests/e2e/xscreensaver/cell_picture.h"

namespace zelvane::e2e {

std::string Hex(::Window window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

// A bare X server resets once its last client has gone, and turns connections away while it
// does: the previous test's process, or the hack it ran, may just have been that client.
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
        count += fields && pid == creator && changed >= from && changed <= to ? 1 : 0;
    }
    return count;
}

XSide::XSide(const char* display) : display_(nullptr) {
    WaitUntil([&] { return (display_ = XOpenDisplay(display)) != nullptr; },
              std::chrono::seconds(5));
    if (display_ == nullptr) {
        throw std::runtime_error("no X display for the harness");
    }
}

XSide::~XSide() {
    XCloseDisplay(display_);
}

::Window XSide::MakeWindow(int width, int height) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const ::Window window = XCreateWindow(
        display_, Root(), 10, 10, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display_, window);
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

namespace {

// One channel of an X pixel as 8 bits: its bits at the top, repeated below them, so that the
// channel's full level is 255 at every depth (31 of 5 bits is 255, 1023 of 10 bits too).
std::uint8_t Level(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    int bits = 0;
    while (((mask >> (shift + bits)) & 1) != 0) {
        ++bits;
    }
    const unsigned long value = (pixel & mask) >> shift;
    if (bits >= 8) {
        return static_cast<std::uint8_t>(value >> (bits - 8));
    }
    unsigned long level = 0;
    for (int filled = 0; filled < 8; filled += bits) {
        level = (level << bits) | value;
    }
    return static_cast<std::uint8_t>(level >> ((8 + bits - 1) / bits * bits - 8));
}

}  // namespace

std::optional<Picture> XSide::Grab(::Window window) {
    const std::optional<std::pair<int, int>> size = Size(window);
    if (!size) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(size->first),
                              static_cast<unsigned>(size->second), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    Picture picture{size->first, size->second, {}};
    picture.pixels.reserve(static_cast<std::size_t>(size->first) *
                           static_cast<std::size_t>(size->second));
    for (int y = 0; y < size->second; ++y) {
        for (int x = 0; x < size->first; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back(Rgb{Level(pixel, image->red_mask),
                                         Level(pixel, image->green_mask),
                                         Level(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return picture;
}

std::optional<Picture> XSide::WaitForFire(::Window window, int width, int height, int cell,
                                          std::chrono::steady_clock::duration timeout) {
    std::optional<Picture> field;
    WaitUntil(
        [&] {
            const std::optional<Picture> picture = Grab(window);
            if (picture && picture->width == width && picture->height == height &&
                BottomLit(*picture, cell)) {
                field = CellField(*picture, cell);
            }
            return field.has_value();
        },
        timeout,
        [](Clock::time_point) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    return field;
}

}  // namespace zelvane::e2e
