// The SDL window behind a zelvane::Window, with the device context that draws into it: a DC over
// 32-bit pixels, presented with one block transfer per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"

struct SDL_Surface;
struct SDL_Window;
struct _XDisplay;

namespace zelvane {

class ShmImage;

class NativeWindow {
public:
    // Creates the window hidden, not resizable, black, with the program's icon. Throws
    // PlatformError when the window or its surface cannot be made.
    NativeWindow(const std::string& caption, int width, int height);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void Show();
    // Whether the display has anything for SDL to read: always, off X11. A pump comes between
    // any two frames of the fire, so this is also where the last frame is known to be on
    // screen before the next is drawn.
    bool InputWaiting();
    std::uint32_t Id() const;
    HDC Hdc() const { return hdc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void UseWindowSurface();
    void CreateDC(void* pixels, int pitch);
    static void Present(void* context);

    SDL_Window* window_ = nullptr;
    _XDisplay* display_ = nullptr;    // SDL's connection, when the window is on X11
    std::unique_ptr<ShmImage> shm_;   // the window's frames, when the X server shares memory
    SDL_Surface* target_ = nullptr;   // otherwise the window's own surface, owned by SDL
    SDL_Surface* staging_ = nullptr;  // ours, for the shared image or a surface not XRGB8888
    HDC hdc_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zelvane
