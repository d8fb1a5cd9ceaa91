// The one error in flight between a window procedure and the dispatch site that called it.
#include "platform/win32/held_fault.h"

namespace zelvane {
namespace {

std::exception_ptr& HeldFault() {
    static std::exception_ptr fault;
    return fault;
}

}  // namespace

void HoldCurrentFault() {
    if (!HeldFault()) {
        HeldFault() = std::current_exception();
    }
}

void RethrowHeldFault() {
    if (std::exception_ptr fault = HeldFault()) {
        HeldFault() = nullptr;
        std::rethrow_exception(fault);
    }
}

}  // namespace zelvane
