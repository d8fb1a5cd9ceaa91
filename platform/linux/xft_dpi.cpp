// Read with Xlib's own resource manager, so that the resource matches as it does for every other
// client: wildcards such as `*dpi` included.
#include "platform/linux/xft_dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/shared/twips.h"

namespace zelvane {
namespace {

struct DatabaseDeleter {
    void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};

// The value as a positive resolution, or 0. Desktops write it as a whole or fractional number
// (GNOME writes 96 times its text scale); anything past a few thousand is no display.
int Resolution(const std::string& text) {
    char* end = nullptr;
    const double dpi = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !(dpi >= 1.0 && dpi <= 9600.0)) {
        return 0;
    }
    return static_cast<int>(std::lround(dpi));
}

}  // namespace

int XftDpi(const char* resources) {
    if (resources == nullptr) {
        return kDefaultDpi;
    }
    XrmInitialize();
    std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter> database(XrmGetStringDatabase(resources));
    char* type = nullptr;
    XrmValue value{};
    if (!database || XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) != True ||
        value.addr == nullptr) {
        return kDefaultDpi;
    }
    // The value's size counts its terminating zero, when it has one.
    const int dpi = Resolution(std::string(value.addr, value.size));
    return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace zelvane
