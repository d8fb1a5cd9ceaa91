// The windows the runtime creates and shows when the program starts.
#include <cstdint>
#include <memory>

#include "app/form_zelvane.h"
#include "app/saver/form_saver.h"
#include "app/saver/saver_window.h"
#include "platform/runtime.h"

namespace zelvane {

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormZelvane>();
}

std::unique_ptr<Window> CreateSaverWindow(std::int16_t cell_size) {
    return std::make_unique<FormSaver>(cell_size);
}

}  // namespace zelvane
