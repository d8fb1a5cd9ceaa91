// SDL 2.26 opens libwayland-client at run time; it finds the copy this program is linked with
// already loaded, so the handler set here is the one its connection logs through.
#include "platform/linux/wayland_log.h"

#include <wayland-client.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace zelvane {
namespace {

char last_message[256] = "";

void KeepMessage(const char* format, va_list arguments) {
    std::vsnprintf(last_message, sizeof(last_message), format, arguments);
    const std::size_t length = std::strcspn(last_message, "\n");
    last_message[length] = '\0';
}

}  // namespace

void KeepWaylandMessages() {
    wl_log_set_handler_client(&KeepMessage);
}

const char* LastWaylandMessage() {
    constexpr const char kPrefix[] = "error: ";
    const std::size_t prefix = sizeof(kPrefix) - 1;
    const bool prefixed = std::strncmp(last_message, kPrefix, prefix) == 0;
    return prefixed ? last_message + prefix : last_message;
}

}  // namespace zelvane
