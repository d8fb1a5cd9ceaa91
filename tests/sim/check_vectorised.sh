#!/usr/bin/env bash
# Checks that the heat rule's row loop was compiled into vector code: it is written for the
# compiler to vectorise, and a change that keeps it scalar (a reduction the compiler must keep in
# memory, say) gives every cell the same bytes, only three times slower, so no other test can see
# it.
#   check_vectorised.sh OBJDUMP OBJECT...   (the objects of a simulation library)
set -euo pipefail
objdump=$1
shift
object=
for candidate in "$@"; do
    [[ $candidate == */heat_rule.cpp.o || $candidate == */heat_rule.cpp.obj ]] && object=$candidate
done
if [[ -z $object ]]; then
    echo "the heat rule's object is not among the library's objects: $*" >&2
    exit 1
fi
# Packed integer instructions of SSE2, AVX2 and AVX-512 (GNU objdump), or WebAssembly's SIMD.
vector='\sv?p[a-z0-9]+\s.*%[xyz]mm|\s(i8x16|i16x8|i32x4|v128)\.'
code=$("$objdump" -d -C --no-show-raw-insn "$object")
count=$(awk '/^[0-9a-f]+ <.*>:$/ { inside = ($0 ~ /zelvane::ApplyHeatRule\(/) } inside' <<<"$code" |
        grep -cE -- "$vector" || true)
if ((count < 16)); then
    echo "zelvane::ApplyHeatRule in $object has $count vector instructions: its row loop is scalar" >&2
    exit 1
fi
