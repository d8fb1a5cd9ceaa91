#!/usr/bin/env bash
# Runs every end-to-end suite in every environment N times in a row, then prints how many runs
# failed, per suite and environment. Not part of the test command; it shows that the suites do
# not flake:
#   scripts/soak-e2e.sh N
# The suites of different builds run side by side (each Windows build with a Wine prefix of its
# own), so the machine is loaded as a busy desktop would be; the runs of one build, in a row.
# The log of every failed run is kept in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?usage: scripts/soak-e2e.sh N}
scripts/install-deps.sh --tests --web

for preset in native sanitize win32 win64 web; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
base_prefix="$PWD/build/wine-prefix"
if [[ ! -f $base_prefix/system.reg ]]; then
    WINEPREFIX=$base_prefix xvfb-run -a wineboot -i >/dev/null 2>&1
    WINEPREFIX=$base_prefix wineserver -w
fi

soak=build/soak
rm -rf "$soak"
mkdir -p "$soak"

# Runs the rows "suite|environment|command" of one build, each N times, and writes a line of
# the table per row into $soak/<job>.table. A Windows build's job has a Wine prefix of its own,
# linked from the usual one.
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

desktops() {  # preset environment-prefix desktop...
    local preset=$1 prefix=$2 desktop
    shift 2
    for desktop in "$@"; do
        printf '%s\n' "$preset|${prefix}X11 $desktop|tests/e2e/desktop.sh $desktop ctest --preset $preset -L e2e"
    done
}

mapfile -t native < <(desktops native "" bare openbox 144dpi)
mapfile -t sanitize < <(desktops sanitize "" bare openbox)
mapfile -t win32 < <(desktops win32 "Wine, " bare openbox 144dpi)
mapfile -t win64 < <(desktops win64 "Wine, " bare openbox 144dpi)
soak_job native "${native[@]}" &
soak_job sanitize "${sanitize[@]}" &
soak_job win32 "${win32[@]}" &
soak_job win64 "${win64[@]}" &
soak_job wayland "native|Wayland (sway headless)|tests/e2e/wayland/run.sh build/native" &
soak_job web "web|Chromium (headless)|tests/web/run-e2e.sh" &
wait

printf '%-10s %-24s %5s %9s %8s\n' suite environment runs failures seconds
cat "$soak"/{native,sanitize,wayland,win32,win64,web}.table
rm -rf "$soak"/wine-prefix-*
! grep -q . <(awk '$(NF-1) != 0' "$soak"/*.table)
