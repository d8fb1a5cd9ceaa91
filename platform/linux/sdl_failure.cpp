#include "platform/linux/sdl_failure.h"

#include <SDL.h>

#include "platform/shared/platform_error.h"

namespace zelvane {

void FailWithSdlReason(const std::string& what) {
    const char* reason = SDL_GetError();
    throw PlatformError(what + ": " + (*reason != '\0' ? reason : "SDL gave no reason"));
}

}  // namespace zelvane
