#!/usr/bin/env bash
# The shared libraries the built zelvane-saver needs, as its dynamic section names them: X's,
# RandR's among them, and no SDL, which is the window program's runtime.
# Usage: needed_libraries.sh SAVER
set -euo pipefail
saver=$1
if ! section=$(readelf --dynamic "$saver" 2>&1); then
    echo "cannot read the dynamic section of $saver: $section" >&2
    exit 1
fi
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' <<<"$section")
for library in libX11 libXrandr; do
    if ! grep -q "^$library\.so" <<<"$needed"; then
        echo "$saver: no $library among its needed libraries (${needed//$'\n'/ })" >&2
        exit 1
    fi
done
if foreign=$(grep -E '^libSDL' <<<"$needed"); then
    echo "$saver needs ${foreign//$'\n'/ }, the window program's runtime" >&2
    exit 1
fi
echo "$saver needs ${needed//$'\n'/ }"
