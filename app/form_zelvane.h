// FormZelvane, the program's one window: it hands its client area to a Fire when activated and
// halts that Fire when unloaded. It has nothing to do when it loads, so it keeps Window's Load.
#pragma once

#include <memory>

#include "platform/runtime.h"
#include "render/fire.h"

namespace zelvane {

class FormZelvane : public Window {
public:
    FormZelvane();
    ~FormZelvane() override;

    void Activate() override;
    void Unload() override;

private:
    Fire& GetFire();

    std::unique_ptr<Fire> fire_;  // made on first use by any handler, kept as long as the window
};

}  // namespace zelvane
