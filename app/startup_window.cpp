// The windows the runtime creates and shows when the program starts.
#include <memory>

#include "app/form_zelvane.h"
#include "app/saver/cell_size.h"
#include "app/saver/form_saver.h"
#include "platform/runtime.h"

namespace zelvane {

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormZelvane>();
}

// A page keeps no settings: its saver has the default cells, in CSS pixels.
std::unique_ptr<Window> CreateSaverWindow(double pixel_ratio) {
    return std::make_unique<FormSaver>(kDefaultCellSize, pixel_ratio);
}

}  // namespace zelvane
