#!/usr/bin/env bash
# Checks that the frame's two hot loops were built once for each named clone and for the
# baseline, with the loader's resolver between them. A dispatch macro that no longer expands
# leaves one plain copy of each: every result stays the same, only twice as slow, so no other
# test can see it.
#   check_vector_clones.sh NM LIBRARY CLONE...   (CLONE as GCC names it: avx2, arch_x86_64_v4)
set -euo pipefail
nm=$1 library=$2
shift 2
symbols=$("$nm" -C "$library")
status=0
for loop in 'zelvane::ApplyHeatRule(' 'zelvane::Random::StepBlocks('; do
    for clone in "$@" default resolver; do
        if ! grep -qF -- "$loop" <<<"$(grep -F "[clone .$clone]" <<<"$symbols")"; then
            echo "${loop%(} has no $clone clone in $library" >&2
            status=1
        fi
    done
done
exit $status
