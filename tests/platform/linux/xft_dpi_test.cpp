// The resolution read from an X screen's resource database, as desktops and xrdb write it.
#include "platform/linux/xft_dpi.h"

#include <gtest/gtest.h>

namespace zelvane {
namespace {

TEST(XftDpi, ReadsTheResourceAndFallsBackTo96) {
    const struct {
        const char* resources;
        int dpi;
    } cases[] = {
        {nullptr, 96},  // no RESOURCE_MANAGER property on the screen
        {"", 96},
        {"Xft.dpi:\t144\n", 144},  // as xrdb writes it
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
        {"Xft.dpi: 120", 120},       // no final newline
        {"Xft.dpi:\t108.5\n", 109},  // fractional: to the nearest, halves up
        {"Xft.dpi:\t143.9\n", 144},
        {"*dpi:\t144\n", 144},        // a wildcard matches, as for every client
        {"Xft.Dpi:\t144\n", 144},     // the class name
        {"xft.dpi:\t144\n", 96},      // names are case-sensitive
        {"Xcursor.size:\t24\n", 96},  // other resources only
        {"Xft.dpi:\tlarge\n", 96},    // not a number
        {"Xft.dpi:\t0\n", 96},
        {"Xft.dpi:\t-144\n", 96},
        // Below 1 dpi is no resolution, even where it would round to 1 (or to 0, which the
        // fallback would hide).
        {"Xft.dpi:\t0.5\n", 96},
        {"Xft.dpi:\t0.99\n", 96},
        {"Xft.dpi:\t1\n", 1},
        {"Xft.dpi:\t9600\n", 9600},  // the largest taken
        {"Xft.dpi:\t9600.5\n", 96},
        {"Xft.dpi:\t1e9\n", 96},                // no display has that
        {"Xft.dpi:\t144\nXft.dpi:\t96\n", 96},  // the last setting wins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XftDpi(c.resources), c.dpi) << (c.resources ? c.resources : "(none)");
    }
}

}  // namespace
}  // namespace zelvane
