// A twin of the program whose window fails as it is activated. By default it converts a client
// width a thousand times too wide, as if it had asked for a thousand times its twips, with the
// program's own size conversion, which raises the overflow run-time error; with
// ZELVANE_FAULT=foreign in its environment it throws something that is no std::exception at all.
// Nothing catches either, so the runtime has to report it and end the program.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/pixel_size.h"
#include "app/saver/saver_window.h"
#include "platform/runtime.h"

namespace zelvane {
namespace {

struct ForeignFault {};

class FormFault : public Window {
public:
    FormFault() : Window("Zelvane", 6015, 1680) {}
    void Activate() override {
        const char* fault = std::getenv("ZELVANE_FAULT");
        if (fault != nullptr && std::string(fault) == "foreign") {
            throw ForeignFault{};
        }
        ToPixelCount(ClientWidth() * 1000.0f, {"width", ClientWidthTwips() * 1000, Dpi()});
    }
};

}  // namespace

std::unique_ptr<Window> CreateStartupWindow() {
    return std::make_unique<FormFault>();
}

// The screen saver's page runs the same failing window, over the whole page.
std::unique_ptr<Window> CreateSaverWindow(std::int16_t) {
    return std::make_unique<FormFault>();
}

}  // namespace zelvane
