// What an X screen leaves a window: the work area a desktop publishes (the screen less its
// panels), the frame a window manager puts around the window, and the window held to that area
// as Windows holds its windows to the screen.
#pragma once

struct _XDisplay;

namespace zelvane {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Where the frame goes, and the client area it leaves.
struct HeldWindow {
    int outer_x = 0;
    int outer_y = 0;
    int client_width = 0;
    int client_height = 0;
};

// The current desktop's _NET_WORKAREA, where the desktop publishes one; else the whole screen.
ScreenArea WorkArea(_XDisplay* display);

// The frame the window manager will put around a window of a fixed client size, as far as it
// says: it is asked with _NET_REQUEST_FRAME_EXTENTS when it supports that, and its answer is
// awaited a short while. No frame without a window manager, nor from one that does not say.
FrameExtents ExpectedFrame(_XDisplay* display, int client_width, int client_height);

// The window with a client area of `client_width` x `client_height` and `frame` around it,
// centred in `area`: each side of the client is cut so that the whole window fits the area
// (down to a pixel, when the frame alone fills it).
HeldWindow HoldToArea(int client_width, int client_height, const FrameExtents& frame,
                      const ScreenArea& area);

}  // namespace zelvane
