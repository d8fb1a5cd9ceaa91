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
code=$("$(dirname "$0")/../function_code.sh" "$objdump" 'zelvane::Fire::Animate<' "$@")
if ! grep -q '^[0-9a-f]* <' <<<"$code"; then
    echo "no object of the renderer has zelvane::Fire::Animate of its own: it was inlined" >&2
    exit 1
fi
count=$(grep -c 'R_WASM_FUNCTION_INDEX_LEB.*\binvoke_' <<<"$code" || true)
if ((count > 0)); then
    echo "zelvane::Fire::Animate makes $count calls through exception trampolines" >&2
    exit 1
fi
