#!/usr/bin/env bash
# Measures the running program beside xflame at 401 x 112 on X servers (about two minutes): on a
# bare server and with openbox, natively and the 32-bit Windows program under Wine. Each run
# prints the program's figures and xflame's, measured on the same desktop. Arguments go to
# Google Benchmark. The same figures on Wayland: bench/wayland_metrics.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests --bench
for preset in native win32; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" --target zelvane $([[ $preset == native ]] && echo window_metrics)
done
source tests/harness.sh
wine_environment
wine_first_start
for desktop in bare openbox; do
    printf '\n== X11, %s\n' "$desktop"
    tests/e2e/desktop.sh "$desktop" build/native/bench/window_metrics "$@"
done
for desktop in bare openbox; do
    printf '\n== Wine, win32, X11 %s (xflame natively beside it)\n' "$desktop"
    # The Wine server and its session are started before, so that the measured start is the
    # program's: the first program of a session starts the session's own (wineboot, services,
    # explorer) beside it.
    ZELVANE_METRICS_PROGRAM="wine build/win32/zelvane.exe" tests/e2e/desktop.sh "$desktop" \
        bash -c 'wineserver -p10 && wine cmd /c exit && "$@"; status=$?
                 wineserver -k; exit $status' \
        wine-metrics build/native/bench/window_metrics "$@"
done
