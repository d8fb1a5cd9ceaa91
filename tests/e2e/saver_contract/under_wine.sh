#!/usr/bin/env bash
# The saver contract suite against Zelvane.scr under Wine, on the X server it is run on:
#   under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr> [gtest args]
set -uo pipefail
harness=${1:?usage: under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr>}
saver=${2:?usage: under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr>}
shift 2
[[ -x $harness ]] || { echo "FAIL: no saver contract suite at $harness: build the native preset first"; exit 1; }
[[ -n ${DISPLAY:-} ]] || { echo "FAIL: no X display (run under tests/e2e/desktop.sh)"; exit 1; }
root=$(cd "$(dirname "$0")/../../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix} WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The saver's status is read from its own process: `wine` becomes a 32-bit program, but starts a
# 64-bit one as a second process and waits.
loader=wine
if objdump -f "$saver" | grep -q 'pei-x86-64' && [[ -x /usr/lib/wine/wine64 ]]; then
    loader=/usr/lib/wine/wine64
fi
wineserver -p10
trap 'wineserver -k 2>/dev/null; true' EXIT
# The cell size at its default: no stored setting.
wine reg delete 'HKCU\Software\Zelvane\Screen Saver' /f >/dev/null 2>&1
"$harness" "$@" wine "$loader" "$saver"
