#!/usr/bin/env bash
# Measures the running program beside xflame at 401 x 112 under Xvfb (about 25 seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
cmake --preset native >/dev/null
cmake --build --preset native --target window_metrics
xvfb-run -a -s "-screen 0 1024x768x24" build/native/bench/window_metrics "$@"
