#!/usr/bin/env bash
# The saver contract suite against the saver page in headless Chromium:
#   in_chromium.sh [WEB_BUILD [gtest args]]
# The suite is the native build's (build/native, or ZELVANE_SAVER_CONTRACT); the page's
# pinned npm packages are installed on first use, as tests/web/run-e2e.sh does.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(realpath "${1:-$root/build/web}")
shift $(($# > 0 ? 1 : 0))
harness=${ZELVANE_SAVER_CONTRACT:-$root/build/native/tests/e2e/saver_contract/zelvane_saver_contract_tests}
[[ -x $harness ]] || { echo "FAIL: no saver contract suite at $harness: build the native preset first"; exit 1; }
if [[ ! -d $root/tests/web/node_modules/puppeteer-core ]]; then
    npm ci --prefix "$root/tests/web" --no-audit --no-fund --loglevel=error || exit 1
fi
exec "$harness" "$@" page "$here/page_agent.mjs" "$build"
