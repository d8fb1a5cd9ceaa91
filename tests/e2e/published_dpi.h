// The X desktop publishing a resolution for as long as a test runs: its resource database
// (the root's RESOURCE_MANAGER, what `xrdb -merge` writes) given an Xft.dpi line after its own,
// which the line overrides, and put back as it was at the end, so that the suites after it see
// their own desktop.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace zelvane::e2e {

class PublishedDpi {
public:
    // Opens $DISPLAY; throws std::runtime_error without it.
    explicit PublishedDpi(int dpi);
    ~PublishedDpi();
    PublishedDpi(const PublishedDpi&) = delete;
    PublishedDpi& operator=(const PublishedDpi&) = delete;

    // The fixture's own connection to the display, good for its life.
    Display* Connection() const { return display_; }

private:
    void Set(const std::string& resources);

    Display* display_;
    std::optional<std::string> saved_;
};

}  // namespace zelvane::e2e
