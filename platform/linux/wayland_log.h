// libwayland's own messages ("error: XDG_RUNTIME_DIR is invalid or not set in the environment.")
// go to standard error unasked, before the program says anything. They are kept instead, so that
// the program's one line can give the reason.
#pragma once

namespace zelvane {

// From now on libwayland's client messages are kept, not printed: call it before SDL connects.
void KeepWaylandMessages();

// libwayland's last message, without its "error: " and its newline; empty when it said nothing.
const char* LastWaylandMessage();

}  // namespace zelvane
