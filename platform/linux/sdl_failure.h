// A failure of SDL's, in the program's one line: what could not be done, and SDL's reason.
#pragma once

namespace zelvane {

// Throws PlatformError with `what` and SDL_GetError(); SDL leaves its error empty for some
// failures (a window surface on a driver without one), and then says so.
[[noreturn]] void FailWithSdlReason(const char* what);

}  // namespace zelvane
