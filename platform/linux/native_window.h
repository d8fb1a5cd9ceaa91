// The SDL window behind a zelvane::Window, with the device context that draws into it. On X11
// the DC draws into the window's own 32-bit surface, presented with one block transfer per
// frame; on Wayland, straight into shared-memory buffers of our own, one committed per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"

struct SDL_Surface;
struct SDL_SysWMinfo;
struct SDL_SysWMmsg;
struct SDL_Window;
struct _XDisplay;

namespace zelvane {

class WaylandBuffers;

class NativeWindow {
public:
    // Creates the window hidden, not resizable, black, with the program's icon, and a client
    // area of `width_twips` x `height_twips` at the desktop's resolution: on X11 the Xft.dpi that
    // the desktop publishes (96 when it publishes none), cut where the window, frame and all,
    // would not fit the work area; on Wayland 96 dpi in the compositor's units, whose pixels are
    // that times the output's whole scale. Throws PlatformError when the window or what
    // it draws with cannot be made; whatever was made by then is released.
    NativeWindow(const std::string& caption, std::int32_t width_twips, std::int32_t height_twips);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // On Wayland also puts up the black background, and the window counts as exposed once the
    // compositor has shown it.
    void Show();
    // Whether the display has anything for SDL to read: always, off X11.
    bool InputWaiting() const;
    // Throws DisplayLost when the display connection has failed (on Wayland; a lost X server
    // ends the program from inside Xlib, display_lost.h), and PlatformError when the X server
    // refused a request; an X window that another program destroyed ends the program.
    void CheckDisplay() const;
    // The same for one of the display's own events, which SDL hands on as it is (SDL 2.26 takes
    // no notice of an X window destroyed under it).
    void CheckSystemEvent(const SDL_SysWMmsg& message) const;
    std::uint32_t Id() const;
    HDC Hdc() const { return hdc_.get(); }
    // The size of the drawing in pixels.
    int Width() const;
    int Height() const;
    // The resolution the twips were turned into pixels at: Xft.dpi on X11, 96 dpi times the
    // output's scale on Wayland.
    int Dpi() const { return dpi_; }

    // The SDL event type that says the output's scale has changed under a Wayland window, pushed
    // once a frame is presented after the change.
    static std::uint32_t RescaleEvent();
    // Puts the drawing at the output's scale now: new buffers of its size in pixels, the first
    // black on screen, and a new device context over them (Hdc, Width, Height and Dpi change).
    // False, with nothing changed, when the scale is the one drawn at already. Throws
    // PlatformError when the buffers or the context cannot be made.
    bool Rescale();

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    struct DcDeleter {
        void operator()(HDC hdc) const;
    };

    // Where the DC draws, on whichever display.
    struct Pixels {
        void* data;
        int width;
        int height;
        int pitch;
    };

    void SizeForDesktopDpi(std::int32_t width_twips, std::int32_t height_twips);
    void MapX11Window() const;
    void AttachWindowSurface();
    void AttachWaylandBuffers(const SDL_SysWMinfo& wayland);
    static void Present(void* context);
    void TellOfRescale();
    static void Exposed(void* context);
    Pixels Drawing() const;
    void MakeDc();

    // Declared in the order of making: each is released in reverse, also when making fails.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    _XDisplay* display_ = nullptr;   // SDL's connection, when the window is on X11
    unsigned long x_window_ = 0;     // and the X window
    SDL_Surface* target_ = nullptr;  // the window's own surface, owned by SDL (X11 and others)
    std::unique_ptr<WaylandBuffers> wayland_;               // on Wayland only
    std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;  // when target_ is not 32-bit XRGB
    std::unique_ptr<HDC__, DcDeleter> hdc_;
    int dpi_ = 96;
    bool rescale_told_ = false;  // a RescaleEvent is on its way
};

}  // namespace zelvane
