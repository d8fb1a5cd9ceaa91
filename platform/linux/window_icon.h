// The program's icon on its SDL window: the 32x32 flame of assets/flame_icon.h.
#pragma once

struct SDL_Window;

namespace zelvane {

void SetProgramIcon(SDL_Window* window);

}  // namespace zelvane
