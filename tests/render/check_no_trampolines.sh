#!/usr/bin/env bash
# Checks that the animation loop's calls are plain calls in a build whose C++ exceptions are the
# runtime's own (Emscripten's): there a call made where a throw must destroy something goes out
# through a JavaScript trampoline (invoke_*) and back, and a loop that has one in every row
# spends more on the crossings than on its heat rule. The picture is the same, so no other test
# can see it.
#   check_no_trampolines.sh OBJDUMP OBJECT...   (the renderer's objects)
set -euo pipefail
objdump=$1
shift
status=0 loops=0
for object in "$@"; do
    code=$("$objdump" -d -r -C "$object")
    count=$(awk '/^[0-9a-f]+ <.*>:$/ { inside = ($0 ~ /zelvane::Fire::Animate</) } inside' <<<"$code" |
            grep -c 'R_WASM_FUNCTION_INDEX_LEB.*\binvoke_' || true)
    loops=$((loops + $(grep -c '^[0-9a-f]* <.*zelvane::Fire::Animate<.*>:$' <<<"$code" || true)))
    if ((count > 0)); then
        echo "zelvane::Fire::Animate in $object makes $count calls through exception trampolines" >&2
        status=1
    fi
done
if ((loops == 0)); then
    echo "no object of the renderer has zelvane::Fire::Animate of its own: it was inlined" >&2
    status=1
fi
exit $status
