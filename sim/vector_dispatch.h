// Marks a hot integer loop to be built twice, for AVX2 and for the baseline, with the loader
// choosing one per processor (GCC's target_clones, over glibc's indirect functions); the savers'
// copy of the simulation adds AVX-512 (x86-64-v4). The build turns it on only where the clones
// and the loader's choice exist (sim/CMakeLists.txt); elsewhere the loop is built once. The
// clones are of the same integer operations, so every build and processor gives the same bytes.
#pragma once

#if defined(ZELVANE_VECTOR_DISPATCH_AVX512)
#define ZELVANE_WIDEST_VECTORS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#elif defined(ZELVANE_VECTOR_DISPATCH)
#define ZELVANE_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZELVANE_WIDEST_VECTORS
#endif
