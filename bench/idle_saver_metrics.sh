#!/usr/bin/env bash
# Measures zelvane-saver over a 1920 x 1080 Xvfb beside xflame on the same root (about half a
# minute): processor time over 10 s of animation, and its first frame on the screen after the
# start. Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target idle_saver_metrics
source tests/harness.sh
xvfb_pid=
trap 'end_processes "$xvfb_pid"' EXIT
xvfb_start 1920x1080x24 || exit 1
DISPLAY=$xvfb_display build/native/bench/idle_saver_metrics "$@"
