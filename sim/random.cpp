// Seeding and stepping of the fire's random source.
#include "sim/random.h"

#include <algorithm>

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
}  // namespace

void Random::Reseed(std::uint64_t seed) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const std::uint64_t low = SplitMix64(seed);
        const std::uint64_t high = SplitMix64(seed);
        s0_[lane] = static_cast<std::uint32_t>(low);
        s1_[lane] = static_cast<std::uint32_t>(low >> 32);
        s2_[lane] = static_cast<std::uint32_t>(high);
        s3_[lane] = static_cast<std::uint32_t>(high >> 32);
    }
    next_ = kLanes;
}

void Random::Step(std::span<float, kLanes> out) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const std::uint32_t result = s0_[lane] + s3_[lane];
        const std::uint32_t t = s1_[lane] << 9;
        s2_[lane] ^= s0_[lane];
        s3_[lane] ^= s1_[lane];
        s1_[lane] ^= s2_[lane];
        s0_[lane] ^= s3_[lane];
        s2_[lane] ^= t;
        s3_[lane] = RotateLeft(s3_[lane], 11);
        // Below 2^24, so the signed conversion (one vector instruction) is exact.
        out[lane] = static_cast<float>(static_cast<std::int32_t>(result >> 8)) * 0x1p-24f;
    }
}

void Random::Fill(std::span<float> out) {
    // First what is left of the current block, then whole blocks straight into `out`, then the
    // start of a new block for the tail.
    const std::size_t left = std::min(out.size(), kLanes - next_);
    std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(next_), left, out.begin());
    next_ += left;
    out = out.subspan(left);
    for (; out.size() >= kLanes; out = out.subspan(kLanes)) {
        Step(out.first<kLanes>());
    }
    if (!out.empty()) {
        Step(block_);
        std::copy_n(block_.begin(), out.size(), out.begin());
        next_ = out.size();
    }
}

}  // namespace zelvane
