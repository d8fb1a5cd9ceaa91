// The bound that no presentation of a frame can beat: the frame's 32-bit bytes copied once with
// memcpy. Arguments: the frame's width and height (more arguments, such as a cell size, do not
// enter).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zelvane::bench {

inline void CopyThirtyTwoBitFrame(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<std::uint8_t> source(bytes, 1);
    std::vector<std::uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The floor below that bound: the frame's 32-bit bytes written once with memset, nothing read.
// A presentation writes every pixel of the target at least once, so where a frame's bytes exceed
// the cache, no presentation of it takes less time than this.
inline void FillThirtyTwoBitFrame(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<std::uint8_t> destination(bytes, 1);
    for (auto _ : state) {
        std::memset(destination.data(), 0, bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

}  // namespace zelvane::bench
