// The display the window was on has gone while the program ran (the compositor or X server
// ended or dropped the connection): the program ends with a report on standard error alone,
// since there is no display left to show a box on.
#pragma once

#include "platform/platform_error.h"

namespace zelvane {

class DisplayLost : public PlatformError {
public:
    using PlatformError::PlatformError;
};

}  // namespace zelvane
