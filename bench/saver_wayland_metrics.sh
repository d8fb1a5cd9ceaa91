#!/usr/bin/env bash
# Measures zelvane-saver on a headless sway with no X server (about ten seconds): the first frame
# of the fire after the start and the exit after SIGTERM, on a 1920 x 1080 output at scales 1
# and 2.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
cmake --preset native >/dev/null
cmake --build --preset native --target saver_wayland_metrics zelvane-saver zelvane zelvane_fault_window
tests/e2e/wayland/session.sh build/native bench/saver_wayland_metrics -- "$@"
