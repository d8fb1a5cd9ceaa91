// The page's side of the runtime, written in JavaScript (page.js) and called from here: the one
// window on the page, its canvas, the queue of what the page has seen happen, and the clock. The
// program runs in a worker; everything that touches the document is done by its page
// (page_host.js) when page.js asks. The C++ side decides.
#pragma once

#include <cstdint>

namespace zelvane {

// What the page queues for the program, in the order it happened.
enum class PageEvent : std::int32_t {
    kNone = 0,     // nothing queued
    kVisible = 1,  // the window has been shown and laid out on a visible page
    kClose = 2,    // the close control
    kResize = 3,   // a window that fills the page: the page has a new size
};

// Which page the program runs on, read once at the start (zelvane_page_is_saver): the window
// page, or the screen saver's, whose one window fills the page.
enum class PageKind { kWindow, kSaver };

}  // namespace zelvane

extern "C" {

// The page's device pixels per CSS pixel.
double zelvane_page_pixel_ratio();
// 1 on the screen saver's page (saver.html), whose one window fills the page; 0 on the window page.
int zelvane_page_is_saver();
// The page's viewport in CSS pixels.
double zelvane_page_viewport_width();
double zelvane_page_viewport_height();
// Milliseconds since the epoch, with the page's sub-millisecond resolution.
double zelvane_page_clock();

// Builds the window, hidden: a title bar with `caption`, the icon and a close control, over a
// canvas of `width` x `height` device pixels shown at `css_width` x `css_height` CSS pixels.
// Yields to the browser until the page has built it. Returns 0 when the page has no 2D canvas to
// draw on.
int zelvane_page_open_window(const char* caption, int width, int height, double css_width,
                             double css_height);
// Builds the window that fills the page, hidden: the whole viewport, black, with no title bar, and
// a canvas on it that zelvane_page_present_cells sizes and places. kResize is queued (once, until
// the next window is built) when the viewport changes size, and the page asks for full screen on
// the first click or key. Yields to the browser until the page has built it. Returns 0 when the
// page has no 2D canvas.
int zelvane_page_open_screen();
// Shows the window; kVisible is queued once the page has laid it out for display.
void zelvane_page_show_window();
// Puts `width` x `height` pixels, bytes R, G, B, A, on the canvas.
void zelvane_page_present(const void* pixels, int width, int height);
// Puts `width` x `height` pixels, bytes R, G, B, A, on the canvas of the window that fills the
// page, shown with each pixel a `scale` x `scale` block of device pixels whose top left is at
// (`left`, `top`) device pixels, nearest neighbour. Returns 0 when the browser cannot make a canvas
// of that size.
int zelvane_page_present_cells(const void* pixels, int width, int height, int left, int top,
                               int scale);
// Takes the window off the page.
void zelvane_page_close_window();

// The next queued event, kNone when there is none; never waits.
std::int32_t zelvane_page_take_event();
// The next queued event; when there is none, yields to the browser until one arrives.
std::int32_t zelvane_page_wait_event();

// One line on the console as an error.
void zelvane_page_log_error(const char* line);
// The line on the console as an error and in a message box captioned "Zelvane"; yields to the
// browser until the box is dismissed.
void zelvane_page_show_fault(const char* line);
// The program has ended with `status`: the page says so, and how to start it again.
void zelvane_page_ended(int status);

}  // extern "C"
