#!/usr/bin/env bash
# The page's host contract suite in headless Chromium (run_host_tests.mjs), with the browser
# suite's pinned npm packages, installed on first use as tests/web/run-e2e.sh does.
#   tests/platform/web/run_host_tests.sh PAGE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$here/../../web
if [[ ! -d $web/node_modules/puppeteer-core ]]; then
    npm ci --prefix "$web" --no-audit --no-fund --loglevel=error
fi
exec node "$here/run_host_tests.mjs" "$(realpath "$1")"
