// What the program needs of its application runtime: the window it hosts, the event pump that
// keeps the window responsive while an animation runs, and the clock that seeds the fire. One
// backend per platform (platform/linux/, platform/web/, platform/win32/), chosen by the build; what
// a backend implements to provide all of this is the checklist of platform/backend.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/gdi.h"

namespace zelvane {

// Delivers every pending window event once and returns. Window handlers (Unload among them)
// run inside this call, so the caller must expect its own state to change across it.
void DeliverPendingEvents();

// Runs `hook` inside every DeliverPendingEvents call, after the pending events have been
// delivered: an idle hook. An empty function removes it. Tests use it to act from inside the pump.
void SetPumpHook(std::function<void()> hook);

// A seed for the random generator, read from the clock; two calls give different seeds.
std::uint64_t ClockSeed();

// Replaces the clock that ClockSeed reads with `reading`, and forgets the seeds given so far, so
// that the next seed is reading() itself (when it is not 0). An empty function restores the
// system's clock. Tests use it to run the fire on a known seed.
void SetClockReading(std::function<std::uint64_t()> reading);

// A top-level window hosted by the runtime. The application derives its window from this and
// overrides the event handlers; the runtime creates the native window, calls Load, shows it,
// then calls Activate once from its event loop, and calls Unload when the window is closed.
class Window {
public:
    // The client area is given in twips (1/1440 inch), 15 twips to a pixel at 96 dots per inch.
    Window(std::string caption, std::int32_t client_width_twips, std::int32_t client_height_twips)
        : caption_(std::move(caption)),
          client_width_twips_(client_width_twips),
          client_height_twips_(client_height_twips) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& Caption() const { return caption_; }
    std::int32_t ClientWidthTwips() const { return client_width_twips_; }
    std::int32_t ClientHeightTwips() const { return client_height_twips_; }

    // The window's device context, valid from Load until the window goes away.
    HDC Hdc() const { return hdc_; }
    // The client area's size in pixels.
    float ClientWidth() const { return client_width_; }
    float ClientHeight() const { return client_height_; }
    // The display's resolution in dots per inch, at which the twips were turned into pixels.
    int Dpi() const { return dpi_; }

    virtual void Load() {}
    virtual void Activate() {}
    virtual void Unload() {}

private:
    friend class WindowBinding;  // how the runtime's window host fills these in (backend.h)

    std::string caption_;
    std::int32_t client_width_twips_;
    std::int32_t client_height_twips_;
    HDC hdc_ = nullptr;
    float client_width_ = 0.0f;
    float client_height_ = 0.0f;
    int dpi_ = 96;
};

// Supplied by the application: the window that the runtime creates and shows at start-up.
std::unique_ptr<Window> CreateStartupWindow();

}  // namespace zelvane
