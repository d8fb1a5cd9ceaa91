#!/usr/bin/env bash
# Builds every package into dist/ with CPack, each from a fresh build tree of its own
# (build/package-<preset>), and prints each file with its size:
#   zelvane_<version>_amd64.deb                          the Linux program (native preset)
#   zelvane-<version>-win32.zip, zelvane-<version>-win64.zip   the Windows programs
#   zelvane-<version>-web.zip                            the web build (web preset)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package

jobs=$(nproc)
dist=$PWD/dist
rm -rf "$dist"
mkdir -p "$dist"

# quietly <command...>: runs the command, showing its output only when it fails.
quietly() {
    local log
    log=$("$@" 2>&1) || { printf '%s\n' "$log" >&2; return 1; }
}

# fresh_build <preset>: the program alone, as the preset builds it, in build/package-<preset>.
fresh_build() {
    local tree=build/package-$1
    rm -rf "$tree"
    quietly cmake --preset "$1" -B "$tree" -DZELVANE_TESTS=OFF -DZELVANE_BENCH=OFF
    quietly cmake --build "$tree" -j "$jobs"
}

for preset in native win32 win64; do
    echo "package: $preset"
    fresh_build "$preset"
    tree=$PWD/build/package-$preset
    quietly cpack --config "$tree/CPackConfig.cmake" -B "$tree/cpack"
    made=$(find "$tree/cpack" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \))
    [[ -n $made ]] || { echo "cpack made no package in $tree/cpack" >&2; exit 1; }
    cp $made "$dist"/
done

# The web build comes with the others: install-deps.sh --package installs Emscripten.
echo "package: web"
fresh_build web
quietly cmake -D ZELVANE_WEB_DIR=build/package-web -D ZELVANE_PACKAGE_DIR="$dist" \
    -P packaging/package_web.cmake

echo
for file in "$dist"/*; do
    printf '%-32s %9d bytes\n' "dist/$(basename "$file")" "$(stat -c %s "$file")"
done
