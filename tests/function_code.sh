#!/usr/bin/env bash
# Prints the disassembly, relocations included, of every function in the objects whose demangled
# name matches PATTERN (an awk regular expression): what the checks on the compiled code read.
#   function_code.sh OBJDUMP PATTERN OBJECT...
set -euo pipefail
objdump=$1 pattern=$2
shift 2
for object in "$@"; do
    "$objdump" -d -r -C --no-show-raw-insn "$object" |
        awk -v pattern="$pattern" '/^[0-9a-f]+ <.*>:$/ { inside = ($0 ~ pattern) } inside'
done
