// The resolution an X desktop publishes for its applications: the Xft.dpi resource, which GTK and
// Qt read too, set by the desktop (or by `xrdb`) in the screen's resource database.
#pragma once

namespace zelvane {

// The Xft.dpi value in `resources` (the text of the RESOURCE_MANAGER property, as
// XResourceManagerString gives it, or null), rounded to whole dots per inch; 96 when it is not
// set or is no positive number.
int XftDpi(const char* resources);

}  // namespace zelvane
