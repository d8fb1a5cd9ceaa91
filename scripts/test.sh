#!/usr/bin/env bash
# Builds every variant and runs every test: each build's unit tests, then every end-to-end suite
# on every desktop (tests/e2e/matrix.sh says which), then the packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
source tests/e2e/matrix.sh

# The sources' formatting (.clang-format), before anything is built.
scripts/check-format.sh

jobs=$(nproc)
wine_environment

step() { printf '\n== %s\n' "$*"; }

npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
for preset in $(e2e_presets); do
    step "build: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
done
step "wine: the prefix"
wine_first_start

# The unit tests of each build (some open windows: on a bare X server of their own; the web
# build's under Node).
for preset in $(e2e_presets); do
    step "tests: $preset, unit"
    tests/e2e/desktop.sh bare ctest --preset "$preset" -LE e2e -j "$jobs"
done

status=0
while IFS='|' read -r preset environment command; do
    step "tests: $preset end-to-end, $environment"
    $command || status=1
done < <(e2e_rows)
[[ $status -eq 0 ]] || { echo "end-to-end suites failed" >&2; exit 1; }

# The packages a user downloads, each built from a fresh tree of its own, checked against the
# builds tested above: contents, metadata, lintian, sizes, and the window checks on the program
# installed from the Debian package.
step "packages: scripts/package.sh"
scripts/package.sh
step "tests: packages"
tests/e2e/desktop.sh openbox tests/packaging/check_packages.sh
