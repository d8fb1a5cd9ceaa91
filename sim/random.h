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
            Refill();
        }
        return ToUnit(block_[next_++]);
    }

    // The next out.size() draws as whole units of 2^-24, exactly as that many calls of
    // operator() would give them: out[i] * 2^-24 is the value operator() would return. The
    // program draws only this way; operator(), one draw at a time as the float the heat rule
    // takes, is the sequence's definition, which FillUnits is tested against.
    void FillUnits(std::span<std::uint32_t> out);

private:
    using Lanes = std::array<std::uint32_t, kLanes>;

    // Below 2^24, so the signed conversion (one vector instruction) is exact.
    static float ToUnit(std::uint32_t k) {
        return static_cast<float>(static_cast<std::int32_t>(k)) * 0x1p-24f;
    }

    // Steps into block_ and starts over at its first draw.
    void Refill();

    struct State {
        Lanes s0, s1, s2, s3;  // word i of every generator's state, lane by lane
    };

    // Advances every generator once and writes each one's draw, in lane order.
    static void Step(State& state, std::span<std::uint32_t, kLanes> out);

    // Steps out.size() / kLanes times, each block of draws straight into the next kLanes of out;
    // returns the draws left unfilled at the end (fewer than kLanes).
    static std::span<std::uint32_t> StepBlocks(State& state, std::span<std::uint32_t> out);

    State state_{};
    Lanes block_{};              // the current block of draws, in units of 2^-24
    std::size_t next_ = kLanes;  // the next unused draw in block_
};

}  // namespace zelvane
