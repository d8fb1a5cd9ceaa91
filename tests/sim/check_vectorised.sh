#!/usr/bin/env bash
# Checks that the heat rule's row loop was compiled into vector code: it is written for the
# compiler to vectorise, and a change that keeps it scalar (a reduction the compiler must keep in
# memory, say) gives every cell the same bytes, only three times slower, so no other test can see
# it.
#   check_vectorised.sh OBJDUMP OBJECT...   (the objects of a simulation library)
set -euo pipefail
objdump=$1
shift
# Packed integer instructions of SSE2, AVX2 and AVX-512 (GNU objdump), or WebAssembly's SIMD.
vector='\sv?p[a-z0-9]+\s.*%[xyz]mm|\s(i8x16|i16x8|i32x4|v128)\.'
count=$("$(dirname "$0")/../function_code.sh" "$objdump" 'zelvane::ApplyHeatRule[(]' "$@" |
        grep -cE -- "$vector" || true)
if ((count < 16)); then
    echo "zelvane::ApplyHeatRule has $count vector instructions: its row loop is scalar" >&2
    exit 1
fi
