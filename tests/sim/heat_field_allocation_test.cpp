// Computing rows allocates nothing: every buffer the update needs is made when the field is.
// This binary counts the global allocations to show it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "sim/heat_field.h"
#include "sim/random.h"
#include "sim/rolling_heat_field.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zelvane {
namespace {

template <class Field>
void ExpectFramesAllocateNothing() {
    Field field(401, 112);
    Random random(1);
    const std::size_t before = allocations.load();
    for (int frame = 0; frame < 3; ++frame) {
        for (std::int16_t y = 111; y >= 0; --y) {
            field.ComputeRow(y, random);
        }
    }
    EXPECT_EQ(allocations.load(), before);
}

TEST(HeatFieldAllocation, ComputingFramesAllocatesNothing) {
    ExpectFramesAllocateNothing<HeatField>();
    ExpectFramesAllocateNothing<RollingHeatField>();
}

}  // namespace
}  // namespace zelvane
