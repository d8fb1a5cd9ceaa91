// Unpacks the indexed flame into 32-bit pixels for SDL; index 0, the background, is clear.
#include "platform/linux/window_icon.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "assets/flame_icon.h"

namespace zelvane {
namespace {

std::uint32_t IconPixel(int x, int y) {
    const int index = FlameIconIndex(x, y);
    if (index == 0) {
        return 0;
    }
    const IconColour& colour = kFlameIconColours[static_cast<std::size_t>(index)];
    return 0xFF000000u | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 |
           colour.blue;
}

}  // namespace

void SetProgramIcon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kFlameIconSize, kFlameIconSize, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) {
        return;  // a window without its icon still shows the fire
    }
    for (int y = 0; y < kFlameIconSize; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                     y * icon->pitch);
        for (int x = 0; x < kFlameIconSize; ++x) {
            row[x] = IconPixel(x, y);
        }
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace zelvane
