#!/usr/bin/env bash
# Measures the running program on a headless sway at output scales 1 and 2, with no X server
# (about 30 seconds): frame period, processor time, first frame, close to exit; then xflame's
# figures on X11 (a bare Xvfb), to compare with in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
cmake --preset native >/dev/null
cmake --build --preset native --target wayland_metrics window_metrics zelvane zelvane_fault_window
tests/e2e/wayland/session.sh build/native bench/wayland_metrics -- "$@"
printf '\n== xflame on X11 (bare Xvfb)\n'
tests/e2e/desktop.sh bare build/native/bench/window_metrics --benchmark_filter=xflame
