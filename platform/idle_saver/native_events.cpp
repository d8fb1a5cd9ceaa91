/*
 * Keeps the process's one set of event callbacks, null until set.
 */
#include "platform/idle_saver/native_events.h"

namespace zelvane {
namespace {

NativeEvents current;

}  // namespace

void SetNativeEvents(const NativeEvents& events) {
    // Copied, so `events` may be a temporary.
    current = events;
}

const NativeEvents& CurrentNativeEvents() {
    return current;
}

}  // namespace zelvane
