#!/usr/bin/env bash
# The web build's end-to-end suite alone: the page served from build/web (or the folder given)
# in Debian's headless Chromium. Installs the suite's pinned npm packages on first use.
#   tests/web/run-e2e.sh [BUILD_DIR [FAULT_PAGE_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$root/build/web}")
export ZELVANE_WEB_BUILD=$build
export ZELVANE_FIRE_JUDGE=${ZELVANE_FIRE_JUDGE:-$root/build/native/tests/e2e/zelvane_fire_judge}
export ZELVANE_WEB_FAULT_PAGE=$(realpath "${2:-$build/tests/platform/web}")
if [[ ! -d $here/node_modules/puppeteer-core || ! -d $here/node_modules/lighthouse ]]; then
    npm ci --prefix "$here" --no-audit --no-fund --loglevel=error
fi
cd "$here"
# Every suite file here, found rather than listed, one at a time (Node 18 has no option for
# that): each starts its own browser, and two at once would share the processor with each
# other's frames.
status=0
suites=(*.test.mjs)
[[ -e ${suites[0]} ]] || { echo "no suite files (*.test.mjs) in $here" >&2; exit 1; }
for suite in "${suites[@]}"; do
    node --test "$suite" || status=1
done
exit $status
