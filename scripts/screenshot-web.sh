#!/usr/bin/env bash
# Takes a real screenshot of the web build's page in headless Chromium, with the browser suite's
# own setup, and writes it to docs/screenshot-web.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web --tests
cmake --preset web >/dev/null
cmake --build --preset web --target zelvane
[[ -d tests/web/node_modules/puppeteer-core ]] ||
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
mkdir -p docs
ZELVANE_WEB_BUILD=build/web node scripts/screenshot-web.mjs docs/screenshot-web.png
echo "wrote docs/screenshot-web.png"
