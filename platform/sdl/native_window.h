// The SDL window behind a zelvane::Window, with the device context that draws into it: a DC over
// the window's own 32-bit surface, presented with one block transfer per frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi.h"

struct SDL_Surface;
struct SDL_Window;
struct _XDisplay;

namespace zelvane {

class NativeWindow {
public:
    // Creates the window hidden, not resizable, black, with the program's icon. Throws
    // PlatformError when the window or its surface cannot be made.
    NativeWindow(const std::string& caption, int width, int height);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    void Show();
    // Whether the display has anything for SDL to read: always, off X11.
    bool InputWaiting() const;
    std::uint32_t Id() const;
    HDC Hdc() const { return hdc_; }
    int Width() const;
    int Height() const;

private:
    static void Present(void* context);
    SDL_Surface* DrawingSurface();

    SDL_Window* window_ = nullptr;
    _XDisplay* display_ = nullptr;    // SDL's connection, when the window is on X11
    SDL_Surface* target_ = nullptr;   // the window's own surface, owned by SDL
    SDL_Surface* staging_ = nullptr;  // ours, only when the window's surface is not XRGB8888
    HDC hdc_ = nullptr;
};

}  // namespace zelvane
