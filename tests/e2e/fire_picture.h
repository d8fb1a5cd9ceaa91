// What every end-to-end suite asks of a picture of the running program, whatever its size: a
// fire rising from the bottom edge, as the heat rule draws it. GoogleTest expectations.
#pragma once

#include "tests/e2e/picture.h"

namespace zelvane::e2e {

void ExpectRisingFire(const Picture& picture);

}  // namespace zelvane::e2e
