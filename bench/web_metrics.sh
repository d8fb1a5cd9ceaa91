#!/usr/bin/env bash
# The web build beside the native program, in one run: the page's frame period and main-thread
# processor time over 10 s in headless Chromium, and the floor under that time (a page with no
# program: bench/web_floor.mjs); the native program's processor time over 10 s under Xvfb; the
# heat rule per cell under Node and natively; and the sizes of the page's files.
# Needs the web and native presets built (native with its benchmarks) and tests/web's packages.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== the pages in Chromium (build/web)"
ZELVANE_WEB_BUILD=build/web node bench/web_metrics.mjs

echo "== a page with no program that wakes and puts a picture as often, in Chromium (on the main thread, then by a worker)"
node bench/web_floor.mjs

echo "== native program under Xvfb (build/native/zelvane)"
tests/e2e/desktop.sh bare bash -c '
    build/native/zelvane & pid=$!
    sleep 1
    # What the scheduler counts for every thread, in nanoseconds: /proc/PID/stat counts in 10 ms
    # ticks, and the whole figure is about 30 ms.
    ran() { cat /proc/$pid/task/*/schedstat | awk "{ sum += \$1 } END { printf \"%d\\n\", sum }"; }
    start=$(ran); sleep 10; end=$(ran)
    kill $pid; wait $pid 2>/dev/null || true
    echo "processor time over 10 s: $(( (end - start) / 1000 )) us"'

echo "== heat rule per cell: the web build under Node"
node --no-experimental-fetch build/web/bench/heat_field_timing.js
echo "== heat rule per cell: native"
build/native/bench/heat_field_bench --benchmark_filter='BM_Frame_HeatField/(401/112|1920/1080)$' \
    --benchmark_min_time=0.3 --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

# Inside a function with a landing pad, a call that may throw goes through a JavaScript
# trampoline, one import for each signature (invoke_vii, ...); the program catches in few places.
trampolines=$(grep -o ':invoke_[a-z]*' build/web/zelvane.js | sort -u | wc -l)
echo "== exception trampolines: $trampolines invoke_ imports in zelvane.js"

echo "== sizes of the pages' files (bytes)"
total=0; total_gz=0
for file in index.html saver.html favicon.ico zelvane.js zelvane.wasm; do
    raw=$(stat -c %s "build/web/$file"); gz=$(gzip -9c "build/web/$file" | wc -c)
    printf '%-14s %8d raw %8d gzipped\n' "$file" "$raw" "$gz"
    total=$((total + raw)); total_gz=$((total_gz + gz))
done
printf '%-14s %8d raw %8d gzipped\n' total "$total" "$total_gz"
