#!/usr/bin/env bash
# Builds every variant and runs every test: native, sanitizers, both Windows builds under Wine,
# and the packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

# The sources' formatting (.clang-format), before anything is built.
scripts/check-format.sh

jobs=$(nproc)
# Wine keeps its own prefix inside the build tree, quiet and without the Mono and Gecko prompts.
export WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

step() { printf '\n== %s\n' "$*"; }

for preset in native sanitize win32 win64; do
    step "build: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done

# Each run of tests that open windows gets an X server of its own (tests/e2e/desktop.sh): bare,
# with the openbox window manager, or with openbox and the desktop at 144 dpi.
step "tests: native (end-to-end on a bare X server)"
tests/e2e/desktop.sh bare ctest --preset native -j "$jobs"
for desktop in openbox 144dpi; do
    step "tests: native end-to-end on X11 with $desktop"
    tests/e2e/desktop.sh "$desktop" ctest --preset native -L e2e
done
# The end-to-end suite again on a headless Wayland compositor, with no X server: sway, run as
# an unprivileged user, which the script makes when it runs as root.
step "tests: native end-to-end on Wayland (headless sway)"
tests/e2e/wayland/run.sh build/native
# The XScreenSaver hack under the real daemon, on an X server of its own, as an unprivileged
# user (the daemon runs no hacks as root).
step "tests: the XScreenSaver hack under xscreensaver"
tests/e2e/xscreensaver/xscreensaver.sh build/native
step "tests: sanitize (end-to-end with openbox)"
tests/e2e/desktop.sh openbox ctest --preset sanitize -j "$jobs"
# Wine builds its prefix on first start (tens of seconds); once, here, rather than inside the
# first test's timeout.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    step "wine: first start of the prefix"
    xvfb-run -a wineboot -i >/dev/null 2>&1
    wineserver -w
fi
# Each Windows build: its unit tests, its executable's headers and resources, and the native
# end-to-end harness (build/native) against the executable, all under Wine; then the harness
# again with the window manager, and at 144 dpi.
for preset in win32 win64; do
    step "tests: $preset under Wine"
    tests/e2e/desktop.sh bare ctest --preset "$preset"
    for desktop in openbox 144dpi; do
        step "tests: $preset end-to-end under Wine on X11 with $desktop"
        tests/e2e/desktop.sh "$desktop" ctest --preset "$preset" -L e2e
    done
done

# The web build: its unit tests under Node, then the page in headless Chromium (the browser
# suite alone: tests/web/run-e2e.sh).
step "build: web"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
step "tests: web (unit tests under Node, the page in Chromium)"
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
ctest --preset web -j "$jobs"

# The packages a user downloads, each built from a fresh tree of its own, checked against the
# builds tested above: contents, metadata, lintian, sizes, and the window checks on the program
# installed from the Debian package.
step "packages: scripts/package.sh"
scripts/package.sh
step "tests: packages"
tests/e2e/desktop.sh openbox tests/packaging/check_packages.sh
