#!/usr/bin/env bash
# The saver contract suite against Zelvane.scr under Wine, on the X server it is run on:
#   under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr> [gtest args]
set -uo pipefail
harness=${1:?usage: under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr>}
saver=${2:?usage: under_wine.sh <zelvane_saver_contract_tests> <Zelvane.scr>}
shift 2
[[ -x $harness ]] || { echo "FAIL: no saver contract suite at $harness: build the native preset first"; exit 1; }
[[ -n ${DISPLAY:-} ]] || { echo "FAIL: no X display (run under tests/e2e/desktop.sh)"; exit 1; }
source "$(dirname "$0")/../../harness.sh"
wine_environment
# The saver's status is read from its own process.
loader=$(wine_loader "$saver")
wineserver -p10
trap 'wineserver -k 2>/dev/null; true' EXIT
# The cell size at its default: no stored setting.
wine reg delete 'HKCU\Software\Zelvane\Screen Saver' /f >/dev/null 2>&1
"$harness" "$@" wine "$loader" "$saver"
