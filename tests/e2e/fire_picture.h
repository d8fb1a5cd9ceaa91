// What every end-to-end suite asks of a picture of the running program, whatever its size and
// whatever took it (a desktop's screen, a window's kept contents, a page's canvas, a saver's
// field of cells read back through cell_picture.h): a fire rising from the bottom edge, as the
// heat rule draws it. The one definition, built for Linux and, in the Windows saver's test, for
// Windows; the page's suite calls it through zelvane_fire_judge.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

// Every rule the picture breaks, one line each, the first offending pixel named; empty for a fire.
std::vector<std::string> FireFaults(const Picture& picture);

// GoogleTest expectation: no faults.
void ExpectRisingFire(const Picture& picture);

}  // namespace zelvane::e2e
