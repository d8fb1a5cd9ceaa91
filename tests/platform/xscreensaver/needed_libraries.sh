#!/usr/bin/env bash
# The shared libraries the built hack needs, as its dynamic section names them: X's, and neither
# SDL nor libwayland, which are the window program's runtime and not the hack's.
# Usage: needed_libraries.sh HACK
set -euo pipefail
hack=$1
if ! section=$(readelf --dynamic "$hack" 2>&1); then
    echo "cannot read the dynamic section of $hack: $section" >&2
    exit 1
fi
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' <<<"$section")
# The hack draws through Xlib: a list without it was not read right.
if ! grep -q '^libX11\.so' <<<"$needed"; then
    echo "$hack: no libX11 among its needed libraries (${needed//$'\n'/ }): the list was not read" >&2
    exit 1
fi
if foreign=$(grep -E '^lib(SDL|wayland)' <<<"$needed"); then
    echo "$hack needs ${foreign//$'\n'/ }, the window program's runtime" >&2
    exit 1
fi
echo "$hack needs ${needed//$'\n'/ }"
