#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zelvane need.
# Idempotent and quiet when nothing is missing; uses sudo when not run as root.
#   scripts/install-deps.sh          what the demo needs
#   scripts/install-deps.sh --tests  also what the tests need (Xvfb, openbox, xrdb, xdotool, sway,
#                                    MinGW-w64, Wine, lintian, icoutils, clang-format 14,
#                                    man-db, appstream, NSIS)
#   scripts/install-deps.sh --package  also what scripts/package.sh needs (MinGW-w64, Debian's
#                                      package tools, NSIS)
#   scripts/install-deps.sh --bench  also what the window measurements compare with (xflame)
#   scripts/install-deps.sh --web    what the web build needs (Emscripten); with --tests also
#                                    what its tests need (GoogleTest's sources, Chromium, npm)
set -euo pipefail

# On Wayland the program draws through libwayland-client itself, and SDL shows its message box
# through zenity. The icon generator (tools/) writes its PNGs with libpng. The XScreenSaver hack
# draws through Xlib and its shared-memory extension (libxext), and asks XCB why a display
# did not open.
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libwayland-dev zenity
          libpng-dev libx11-dev libxext-dev libxcb1-dev)
# zelvane-saver asks RandR for the monitors of an X screen.
packages+=(libxrandr-dev)
for flag in "$@"; do
    case "$flag" in
        --tests)
            packages+=(googletest libgtest-dev libbenchmark-dev libx11-dev libxdamage-dev
                       libxcomposite-dev xvfb xauth x11-utils openbox x11-xserver-utils xdotool
                       mingw-w64 wine wine64 wine32:i386 icoutils
                       sway grim nlohmann-json3-dev xscreensaver libxml2-utils
                       xscreensaver-data-extra
                       dpkg-dev file lintian desktop-file-utils unzip man-db appstream nsis
                       emscripten chromium python3 clang-format-14
                       # zelvane-saver's Wayland suites: the seat's virtual pointer and
                       # keyboard (wayvnc, driven by the suites' own RFB client), keys typed
                       # through a virtual keyboard, and a compositor without the layer shell.
                       wayvnc
                       wtype
                       weston
                       ) ;;
        --package)
            # dpkg-shlibdeps (dpkg-dev) finds the Debian package's dependencies, `file` tells
            # CPack which installed files are programs.
            # makensis (nsis) makes the Windows installers from the zips.
            packages+=(mingw-w64 dpkg-dev file emscripten nsis unzip) ;;
        --web)
            packages+=(emscripten) ;;
        --bench)
            packages+=(libbenchmark-dev libx11-dev libxdamage-dev libxcomposite-dev xvfb xauth
                       xscreensaver-data-extra) ;;
    esac
done

# Node and npm may come from elsewhere than Debian (npm is part of such a node); Debian's npm
# package would only fight with it.
if [[ " ${packages[*]} " == *" chromium "* ]] && ! command -v npm >/dev/null; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    # 32-bit Wine runs the 32-bit Windows build.
    "${sudo[@]}" dpkg --add-architecture i386
fi
# Another install may hold the package lock for a while; wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update -qq
# With the recommended packages: Wine loads several X libraries and its fonts only when they are
# there, and the tests are run against Wine as it is usually installed.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}" >/dev/null
