/*
 * Joins the caller's words and SDL's current error text into one thrown PlatformError.
 */
#include "platform/linux/sdl_failure.h"

#include <SDL.h>

#include <string>

#include "platform/shared/platform_error.h"

namespace zelvane {

void FailWithSdlReason(const char* what) {
    const char* reason = SDL_GetError();
    std::string line = what;
    line += ": ";
    // With no error set, SDL_GetError returns an empty string, not null.
    line += *reason != '\0' ? reason : "SDL gave no reason";
    throw PlatformError(line);
}

}  // namespace zelvane
