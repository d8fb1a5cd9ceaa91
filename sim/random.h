// The fire's random source: sixteen xoshiro128+ generators (Blackman and Vigna) side by side,
// seeded through splitmix64, their outputs interleaved: draw i comes from generator i mod 16.
// Stepping all sixteen at once is one short loop the compiler turns into vector code, so a row
// of draws costs a fraction of what one generator stepped sixteen times would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zelvane {

class Random {
public:
    static constexpr std::size_t kLanes = 16;

    explicit Random(std::uint64_t seed) { Reseed(seed); }

    // Same seed, same sequence.
    void Reseed(std::uint64_t seed);

    // Uniform in [0, 1): a multiple of 2^-24, from the top 24 bits of one generator's output
    // (the low bits of xoshiro128+ are its weak ones).
    float operator()() {
        if (next_ == kLanes) {
            Step(block_);
            next_ = 0;
        }
        return block_[next_++];
    }

    // The next out.size() draws, exactly as that many calls of operator() would give them.
    void Fill(std::span<float> out);

private:
    using Lanes = std::array<std::uint32_t, kLanes>;
    using Block = std::array<float, kLanes>;

    // Advances every generator once and writes one draw from each, in lane order.
    void Step(std::span<float, kLanes> out);

    Lanes s0_{}, s1_{}, s2_{}, s3_{};  // word k of every generator's state, lane by lane
    Block block_{};                    // the current block of draws
    std::size_t next_ = kLanes;        // the next unused draw in block_
};

}  // namespace zelvane
