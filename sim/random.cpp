// Seeding of the fire's random source.
#include "sim/random.h"

namespace zelvane {

namespace {
// splitmix64 (Vigna): spreads any seed, zero included, over well-mixed words. Its outputs are a
// bijection of a counter, so two consecutive ones are never both zero: the state never is.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Reseed(std::uint64_t seed) {
    for (std::size_t i = 0; i < state_.size(); i += 2) {
        const std::uint64_t word = SplitMix64(seed);
        state_[i] = static_cast<std::uint32_t>(word);
        state_[i + 1] = static_cast<std::uint32_t>(word >> 32);
    }
}

}  // namespace zelvane
