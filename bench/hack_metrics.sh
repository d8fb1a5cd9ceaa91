#!/usr/bin/env bash
# Measures the XScreenSaver hack on the root of a 1920 x 1080 Xvfb beside xflame on the same root
# (about a minute): processor time over 10 s of animation and the frame period, at the default
# cell size and at 1. Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target hack_metrics
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$number"' EXIT
for _ in $(seq 200); do
    [[ -s $number ]] && break
    sleep 0.05
done
DISPLAY=":$(cat "$number")" build/native/bench/hack_metrics "$@"
