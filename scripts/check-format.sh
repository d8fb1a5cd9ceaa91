#!/usr/bin/env bash
# Checks the formatting of the project's C++ sources (every git-tracked .cpp and .h) against
# .clang-format, with the clang-format of the Debian release the project builds on (Debian 12:
# clang-format 14, whose output differs from other versions'). Prints each file that differs and
# fails; `clang-format-14 -i <file>` formats one.
#   scripts/check-format.sh
set -uo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null ||
    { echo "check-format.sh: $format is missing: run scripts/install-deps.sh --tests"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue  # deleted, not yet committed
    if ! "$format" --style=file "$file" >"$work/formatted" 2>"$work/error"; then
        echo "check-format.sh: $format cannot format $file: $(head -1 "$work/error")"
        exit 1
    fi
    if ! cmp -s "$file" "$work/formatted"; then
        echo "$file"
        differ=$((differ + 1))
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')

if ((differ > 0)); then
    echo "check-format.sh: $differ file(s) above differ from .clang-format ($format -i formats them)"
    exit 1
fi
echo "check-format.sh: every C++ source is formatted as .clang-format says"
