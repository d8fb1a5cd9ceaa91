// What zelvane-saver is asked to do, as its command line said (app/saver/idle_saver_options.h
// reads it): the cell size, and whether to draw under every window, taking no input.
#pragma once

#include <cstdint>

#include "app/saver/cell_size.h"

namespace zelvane {

struct SaverOptions {
    std::int16_t cell_size = kDefaultCellSize;
    bool background = false;
};

}  // namespace zelvane
