// A single-window program is activated once: coming back to its window from another program, or
// having it uncovered, is no new activation, and a second activation that arrives while the first
// still runs (the fire pumps events inside Activate) must not start a second fire inside the first.
// Every host runs its window's Activate through this.
#pragma once

#include <utility>

namespace zelvane {

class OnceActivation {
public:
    // Runs `activate` the first time only.
    template <class Activate>
    void Run(Activate&& activate) {
        if (done_) {
            return;
        }
        done_ = true;
        std::forward<Activate>(activate)();
    }
    bool Done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace zelvane
