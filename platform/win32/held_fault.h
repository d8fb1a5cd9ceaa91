// A run-time error cannot travel through the system's frames between DispatchMessage and a
// window procedure (32-bit MinGW unwinds by DWARF tables, which those frames lack). The window
// procedure holds it here instead, and each dispatch site raises it again once
// DispatchMessage has returned to code of ours.
#pragma once

#include <exception>

namespace zelvane {

// Keeps the error being handled; a second one before the first is raised again is dropped.
void HoldCurrentFault();

// Raises the held error, if there is one, and forgets it.
void RethrowHeldFault();

}  // namespace zelvane
