// The widest form of the heat rule's row loop that the processor offers, where the build has
// one: the savers' copy of the simulation, which computes whole screens (sim/CMakeLists.txt).
// Hand-written, because the compiler's vectors of the row loop (heat_rule.cpp) spend half their
// instructions moving bytes between lane widths, which this form mostly does without.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelvane {

// cells[x] for every x < count, exactly as ApplyHeatRule's own loop computes them, exact halves
// (k = 2^23) included: those are left for its pass over them, and any among them sets halves
// to ~0. Returns count, or 0 where the processor or the build has no wide form (and then does
// nothing).
std::size_t ApplyHeatRuleWide(const std::uint8_t* below, const std::uint32_t* units,
                              std::uint8_t* cells, std::size_t count, std::uint32_t& halves);

}  // namespace zelvane
