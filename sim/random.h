// The fire's random source: xoshiro128+ (Blackman and Vigna), its four words of state seeded
// through splitmix64, giving uniform floats in [0, 1) with 24 bits of resolution.
#pragma once

#include <array>
#include <cstdint>

namespace zelvane {

class Random {
public:
    explicit Random(std::uint64_t seed) { Reseed(seed); }

    // Same seed, same sequence.
    void Reseed(std::uint64_t seed);

    // The top 24 bits of the next output (the low bits of xoshiro128+ are its weak ones), scaled
    // by 2^-24: every value is a multiple of 2^-24 in [0, 1 - 2^-24], exact as a float.
    float operator()() { return static_cast<float>(Next() >> 8) * 0x1p-24f; }

private:
    static std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = state_[0] + state_[3];
        const std::uint32_t t = state_[1] << 9;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 11);
        return result;
    }

    std::array<std::uint32_t, 4> state_{};
};

}  // namespace zelvane
