// The windows the runtime creates and shows when the program starts.
#include <memory>

#include "app/form_zelvane.h"
#include "platform/runtime.h"

namespace zelvane {

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormZelvane>();
}

// Until the screen saver has a form of its own, its screen shows the program's window form.
std::unique_ptr<Window> CreateSaverWindow(double) {
    return std::make_unique<FormZelvane>();
}

}  // namespace zelvane
