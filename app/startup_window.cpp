// The window the runtime creates and shows when the program starts.
#include <memory>

#include "app/form_zelvane.h"
#include "platform/runtime.h"

namespace zelvane {

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormZelvane>();
}

}  // namespace zelvane
