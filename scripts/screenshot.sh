#!/usr/bin/env bash
# Takes a real screenshot of the program under Xvfb with the project's own harness and writes
# it to docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
command -v convert >/dev/null || { echo "screenshot.sh needs imagemagick's convert" >&2; exit 1; }
cmake --preset native >/dev/null
cmake --build --preset native --target zelvane_screenshot
picture=$(mktemp --suffix=.ppm)
trap 'rm -f "$picture"' EXIT
tests/e2e/desktop.sh bare build/native/tests/e2e/zelvane_screenshot "$picture"
mkdir -p docs
convert "$picture" -strip docs/screenshot.png
echo "wrote docs/screenshot.png"
