// DeliverPendingEvents and SetPumpHook, the same on every platform: the backend delivers its
// events (DeliverNativeEvents), then the hook runs, so that no backend can leave it out. The
// hook is held through a shared pointer so that a hook may replace or remove itself while it
// runs: the running call keeps its own reference, and taking that reference allocates nothing,
// so pumping once a row stays free of allocation.
#include <functional>
#include <memory>
#include <utility>

#include "platform/backend.h"
#include "platform/runtime.h"

namespace zelvane {
namespace {

using Hook = std::shared_ptr<const std::function<void()>>;

Hook& InstalledHook() {
    static Hook hook;
    return hook;
}

void RunPumpHook() {
    if (const Hook hook = InstalledHook()) {
        (*hook)();
    }
}

}  // namespace

void SetPumpHook(std::function<void()> hook) {
    InstalledHook() =
        hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

void DeliverPendingEvents() {
    DeliverNativeEvents();
    RunPumpHook();
}

}  // namespace zelvane
