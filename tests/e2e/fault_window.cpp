// A twin of the program whose window fails as it is activated: it converts a client width a
// thousand times too wide with the program's own size conversion, which raises the overflow
// run-time error. Nothing catches it, so the runtime has to report it and end the program.
#include <cstdint>
#include <memory>

#include "app/pixel_size.h"
#include "platform/runtime.h"

namespace zelvane {
namespace {

class FormFault : public Window {
public:
    FormFault() : Window("Zelvane", 6015, 1680) {}
    void Activate() override { ToPixelCount(ClientWidth() * 1000.0f); }
};

}  // namespace

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormFault>();
}

}  // namespace zelvane
