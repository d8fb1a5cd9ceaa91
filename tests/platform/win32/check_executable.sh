#!/usr/bin/env bash
# Checks what a Windows user gets in zelvane.exe (or Zelvane.scr, the screen saver) without
# running it: a window program (GUI subsystem) with ASLR and DEP (and high-entropy addresses on
# x64) that imports only DLLs Windows ships, an icon of three images, the version record and a
# DPI-aware manifest. The description and original file name are the program's unless given.
#   check_executable.sh <zelvane.exe> <32|64> <version, as 1.00> [<description> <file name>]
set -uo pipefail
[[ $# -eq 3 || $# -eq 5 ]] ||
    { echo "usage: check_executable.sh <exe> <32|64> <version> [<description> <file name>]"; exit 2; }
exe=$1 bits=$2 version=$3 description=${4:-Zelvane} original=${5:-Zelvane.exe}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect <description> <text> <pattern...>: every pattern is a line of text
    local what=$1 text=$2
    shift 2
    for pattern in "$@"; do
        grep -qxF -- "$pattern" <<<"$text" || fail "$what: no line '$pattern' in:"$'\n'"$text"
    done
}

headers=$(objdump -p "$exe") || { echo "FAIL: objdump cannot read $exe"; exit 1; }
expect "subsystem" "$(grep -E '^Subsystem' <<<"$headers" | tr -s '\t ' ' ')" \
    "Subsystem 00000002 (Windows GUI)"

# The flags are listed one to a line under DllCharacteristics, up to the next field.
flags=$(awk '/^DllCharacteristics/ {on = 1; next} on && /^[A-Za-z]/ {on = 0} on {print $1}' \
        <<<"$headers")
wanted=(DYNAMIC_BASE NX_COMPAT)
[[ $bits == 64 ]] && wanted+=(HIGH_ENTROPY_VA)
expect "DllCharacteristics" "$flags" "${wanted[@]}"

# MinGW's own runtime (libgcc, libstdc++, winpthread) is linked in, not beside it.
shipped='^(kernel32|user32|gdi32|winmm|advapi32|msvcrt)\.dll$'
while read -r dll; do
    grep -qiE "$shipped" <<<"$dll" || fail "imports $dll, which Windows does not ship"
done < <(awk '/DLL Name:/ {print $3}' <<<"$headers")
grep -q 'DLL Name:' <<<"$headers" || fail "no import table"
# The frame sleep lasts 100 ms only with the timer's ticks a millisecond apart.
grep -q 'timeBeginPeriod' <<<"$headers" || fail "does not ask for a fine timer (timeBeginPeriod)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if wrestool -x --type=14 -o "$work" "$exe" && icons=$(icotool -l "$work"/*.ico); then
    expect "icon group" "$icons" \
        "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" \
        "--icon --index=2 --width=16 --height=16 --bit-depth=4 --palette-size=16" \
        "--icon --index=3 --width=32 --height=32 --bit-depth=1 --palette-size=2"
    [[ $(wc -l <<<"$icons") -eq 3 ]] || fail "icon group has other images than the three"
else
    fail "no icon group resource"
fi

# The version record's strings are UTF-16: each name, then its value, one to a line.
record=$(wrestool -x --raw --type=16 "$exe" | strings -el | paste -sd'|')
for pair in "FileDescription|$description" "FileVersion|$version" "InternalName|Zelvane" \
            "OriginalFilename|$original" "ProductName|Zelvane" "ProductVersion|$version" \
            "CompanyName|The Zelvane project" \
            "LegalCopyright|Copyright (c) 2026 the Zelvane project. MIT License."; do
    [[ "|$record|" == *"|$pair|"* ]] || fail "version record lacks '$pair': $record"
done

manifest=$(wrestool -x --raw --type=24 "$exe")
grep -q '<dpiAwareness[^>]*>PerMonitorV2, System</dpiAwareness>' <<<"$manifest" ||
    fail "manifest does not declare per-monitor v2 DPI awareness"
grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$manifest" ||
    fail "manifest has no system-aware fallback"

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed for $exe"
    exit 1
fi
echo "$exe: GUI subsystem, ${wanted[*]}, imports $(awk '/DLL Name:/ {printf "%s ", $3}' \
    <<<"$headers")icon 32x32x4 16x16x4 32x32x1, version $version, DPI-aware"
