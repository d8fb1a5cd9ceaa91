// Seeding and stepping of the fire's random source.
#include "sim/random.h"

#include <algorithm>

#include "sim/vector_dispatch.h"

namespace zelvane {

namespace {
// splitmix64 (Vigna): spreads any seed, zero included, over well-mixed words. Its outputs are a
// bijection of a counter, so two consecutive ones are never both zero: no generator's state is.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Copies the few draws left in a block. Not std::copy: GCC makes that a call to memmove, and for
// at most 15 draws the call costs more than the inlined loop.
void CopyDraws(const std::uint32_t* from, std::size_t count, std::uint32_t* to) {
    std::transform(from, from + count, to, [](std::uint32_t k) { return k; });
}
}  // namespace

void Random::Reseed(std::uint64_t seed) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const std::uint64_t low = SplitMix64(seed);
        const std::uint64_t high = SplitMix64(seed);
        state_.s0[lane] = static_cast<std::uint32_t>(low);
        state_.s1[lane] = static_cast<std::uint32_t>(low >> 32);
        state_.s2[lane] = static_cast<std::uint32_t>(high);
        state_.s3[lane] = static_cast<std::uint32_t>(high >> 32);
    }
    next_ = kLanes;
}

void Random::Step(State& state, std::span<std::uint32_t, kLanes> out) {
    auto& [s0, s1, s2, s3] = state;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const std::uint32_t result = s0[lane] + s3[lane];
        const std::uint32_t t = s1[lane] << 9;
        s2[lane] ^= s0[lane];
        s3[lane] ^= s1[lane];
        s1[lane] ^= s2[lane];
        s0[lane] ^= s3[lane];
        s2[lane] ^= t;
        s3[lane] = RotateLeft(s3[lane], 11);
        out[lane] = result >> 8;
    }
}

void Random::Refill() {
    Step(state_, std::span(block_));
    next_ = 0;
}

// Whole blocks step a local copy of the state, which `out` cannot alias: no overlap checks and
// no reloads between blocks (a row of units fills about 1.3 times as fast). A row's draws cost
// more than its heat rule, so this loop is dispatched as the rule's is: AVX2 steps the sixteen
// generators in two vectors a word where SSE2 needs four.
ZELVANE_WIDEST_VECTORS std::span<std::uint32_t> Random::StepBlocks(State& state,
                                                                   std::span<std::uint32_t> out) {
    State local = state;
    for (; out.size() >= kLanes; out = out.subspan(kLanes)) {
        Step(local, out.first<kLanes>());
    }
    state = local;
    return out;
}

// The rest of the current block, whole blocks, then a new block begun.
void Random::FillUnits(std::span<std::uint32_t> out) {
    const std::size_t left = std::min(out.size(), kLanes - next_);
    const std::uint32_t* unused = block_.data() + next_;
    CopyDraws(unused, left, out.data());
    next_ += left;
    out = out.subspan(left);
    out = StepBlocks(state_, out);
    if (!out.empty()) {
        Refill();
        CopyDraws(block_.data(), out.size(), out.data());
        next_ = out.size();
    }
}

}  // namespace zelvane
