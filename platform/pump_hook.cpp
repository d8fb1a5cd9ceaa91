// SetPumpHook and RunPumpHook. The hook is held through a shared pointer so that a hook may
// replace or remove itself while it runs: the running call keeps its own reference, and taking
// that reference allocates nothing, so pumping once a row stays free of allocation.
#include "platform/pump_hook.h"

#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime.h"

namespace zelvane {
namespace {

using Hook = std::shared_ptr<const std::function<void()>>;

Hook& InstalledHook() {
    static Hook hook;
    return hook;
}

}  // namespace

void SetPumpHook(std::function<void()> hook) {
    InstalledHook() =
        hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

void RunPumpHook() {
    if (const Hook hook = InstalledHook()) {
        (*hook)();
    }
}

}  // namespace zelvane
