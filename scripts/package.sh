#!/usr/bin/env bash
# Builds every package into dist/ with CPack, each from a fresh build tree of its own
# (build/package-<preset>), and prints each file with its size:
#   zelvane_<version>_amd64.deb                          the Linux window program (native preset)
#   zelvane-xscreensaver_<version>_amd64.deb             the XScreenSaver hack (native preset)
#   zelvane-<version>-win32.zip, zelvane-<version>-win64.zip   the Windows programs
#   zelvane-<version>-win32-setup.exe, -win64-setup.exe  their installers (NSIS), from the zips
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

# The web build's with the others: install-deps.sh --package installs Emscripten.
for preset in native win32 win64 web; do
    echo "package: $preset"
    fresh_build "$preset"
    tree=$PWD/build/package-$preset
    quietly cpack --config "$tree/CPackConfig.cmake" -B "$tree/cpack"
    made=$(find "$tree/cpack" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \))
    [[ -n $made ]] || { echo "cpack made no package in $tree/cpack" >&2; exit 1; }
    cp $made "$dist"/
done

# The installers hold the zips' files, as the zips hold them.
version=$(cmake -P cmake/print_version.cmake)
major=${version%%.*} minor=$((10#${version#*.}))
homepage=$(sed -n 's/^ZELVANE_HOMEPAGE:STRING=//p' build/package-win64/CMakeCache.txt)
for arch in win32 win64; do
    echo "package: $arch installer"
    files=build/package-$arch/installer-files
    rm -rf "$files"
    mkdir -p "$files"
    unzip -q "$dist/zelvane-$version-$arch.zip" -d "$files"
    quietly makensis -V2 -DVERSION="$version" -DVERSION_QUAD="$major.$minor.0.0" -DARCH="$arch" \
        -DFILES="$PWD/$files" -DICON="$PWD/assets/zelvane.ico" -DHOMEPAGE="$homepage" \
        -DOUTFILE="$dist/zelvane-$version-$arch-setup.exe" packaging/installer.nsi
done

echo
for file in "$dist"/*; do
    printf '%-42s %9d bytes\n' "dist/$(basename "$file")" "$(stat -c %s "$file")"
done
