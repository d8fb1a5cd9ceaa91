#!/usr/bin/env bash
# Runs every end-to-end suite on every desktop (tests/e2e/matrix.sh) N times in a row, then
# prints how many runs failed, per suite and environment. Not part of the test command; it shows
# that the suites do not flake:
#   scripts/soak-e2e.sh N
# The suites of different builds run side by side (each Windows desktop's row with a Wine prefix
# of its own, Wayland beside the native X11 runs), so the machine is loaded as a busy desktop
# would be; the runs of one row, in a row. The log of every failed run is kept in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?usage: scripts/soak-e2e.sh N}
scripts/install-deps.sh --tests --web
source tests/e2e/matrix.sh

for preset in $(e2e_presets); do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
wine_environment
base_prefix=$WINEPREFIX
wine_first_start

soak=build/soak
rm -rf "$soak"
mkdir -p "$soak"

# Runs the rows of one job, each N times, and writes a line of the table per row into
# $soak/<job>.table. A Windows row's job has a Wine prefix of its own, linked from the usual one.
soak_job() {
    local job=$1
    shift
    if [[ $job == win* ]]; then
        export WINEPREFIX="$PWD/$soak/wine-prefix-$job"
        tests/e2e/link-wine-prefix.sh "$base_prefix" "$WINEPREFIX"
    fi
    local row suite environment command failures start run log
    for row in "$@"; do
        IFS='|' read -r suite environment command <<<"$row"
        failures=0
        start=$SECONDS
        for run in $(seq "$runs"); do
            log="$soak/$job-${environment//[^A-Za-z0-9]/_}-$run.log"
            if $command >"$log" 2>&1; then
                rm -f "$log"
            else
                failures=$((failures + 1))
            fi
        done
        printf '%-10s %-24s %5d %9d %8d\n' "$suite" "$environment" "$runs" "$failures" \
            $((SECONDS - start)) >>"$soak/$job.table"
    done
}

# One job per build, one for Wayland, which shares no display with the native X11 runs, and one
# per Windows row, each row's Wine server its own: the runs under Wine are the longest.
job_of() {
    local preset environment
    IFS='|' read -r preset environment _ <<<"$1"
    if [[ $environment == Wayland* ]]; then
        echo wayland
    elif [[ $preset == win* ]]; then
        echo "$preset-${environment##* }"
    else
        echo "$preset"
    fi
}
mapfile -t rows < <(e2e_rows)
jobs=()
for row in "${rows[@]}"; do
    job=$(job_of "$row")
    [[ " ${jobs[*]} " == *" $job "* ]] || jobs+=("$job")
done
for job in "${jobs[@]}"; do
    mine=()
    for row in "${rows[@]}"; do
        [[ $(job_of "$row") == "$job" ]] && mine+=("$row")
    done
    soak_job "$job" "${mine[@]}" &
done
wait

printf '%-10s %-24s %5s %9s %8s\n' suite environment runs failures seconds
for job in "${jobs[@]}"; do
    cat "$soak/$job.table"
done
rm -rf "$soak"/wine-prefix-*
! grep -q . <(awk '$(NF-1) != 0' "$soak"/*.table)
