// The idle hook of the event pump, the same on every platform: each backend's
// DeliverPendingEvents calls RunPumpHook after it has delivered the pending events.
#pragma once

namespace zelvane {

// Runs the hook that SetPumpHook installed, if any.
void RunPumpHook();

}  // namespace zelvane
