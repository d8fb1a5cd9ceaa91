// The widest form of the heat rule's row loop that the processor offers, where the build has
// one: the savers' copy of the simulation, which computes whole screens (sim/CMakeLists.txt).
// Hand-written, because the compiler's vectors of the row loop (heat_rule.cpp) spend half their
// instructions moving bytes between lane widths, which this form mostly does without.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelvane {

// What the wide form did: the cells it computed, and whether exact halves were among them. Given
// back by value, not through a reference: the row's byte stores may alias any variable whose
// address a call has taken, and a loop that reduces into one is left scalar by clang.
struct WideHeatRuleRow {
    std::size_t done;
    bool halves;
};

// cells[x] for every x < count, exactly as ApplyHeatRule's own loop computes them, exact halves
// (k = 2^23) included: those are left for its pass over them, and reported. Does the whole row,
// or nothing where the processor or the build has no wide form.
WideHeatRuleRow ApplyHeatRuleWide(const std::uint8_t* below, const std::uint32_t* units,
                                  std::uint8_t* cells, std::size_t count);

}  // namespace zelvane
