#!/usr/bin/env bash
# The full-screen saver's picture on the commonest screens whose height is no multiple of the
# default cell (1366 x 768, 1280 x 1024): each on an X server of its own with openbox, and a Wine
# prefix of its own beside $WINEPREFIX (Wine takes the screen's size from the X server its
# desktop first met, so one prefix cannot serve two sizes at once).
#   saver_screens.sh <zelvane_saver_tests.exe> <Zelvane.scr>
set -uo pipefail
tests=${1:?usage: saver_screens.sh <zelvane_saver_tests.exe> <Zelvane.scr>}
saver=${2:?usage: saver_screens.sh <zelvane_saver_tests.exe> <Zelvane.scr>}
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tests/harness.sh"
wine_environment
[[ -f $WINEPREFIX/system.reg ]] || { echo "FAIL: no Wine prefix at $WINEPREFIX"; exit 1; }
failures=0
for screen in 1366x768x24 1280x1024x24; do
    prefix=$WINEPREFIX-$screen
    [[ -f $prefix/system.reg ]] || "$root/tests/e2e/link-wine-prefix.sh" "$WINEPREFIX" "$prefix"
    if ! WINEPREFIX=$prefix ZELVANE_E2E_SCREEN=$screen "$root/tests/e2e/desktop.sh" openbox \
        bash -c 'status=0; wine "$@" || status=$?; wineserver -k 2>/dev/null; exit $status' - \
        "$tests" "$saver" --gtest_filter=SaverFullScreen.FireStandsOnTheBottomEdge; then
        echo "FAIL: the saver's picture on a $screen screen"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "the saver's picture on 1366x768 and 1280x1024: passed"
