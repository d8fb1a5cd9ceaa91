#!/usr/bin/env bash
# Makes a Wine prefix of its own from another: the files linked one by one (a copy would be over
# a gigabyte), the registry files copied, since they are the ones Wine rewrites.
#   tests/e2e/link-wine-prefix.sh FROM TO
set -euo pipefail
from=${1:?usage: link-wine-prefix.sh FROM TO}
to=${2:?usage: link-wine-prefix.sh FROM TO}
rm -rf "$to"
cp -al "$from" "$to"
for registry in "$to"/*.reg; do
    cp --remove-destination "$from/$(basename "$registry")" "$registry"
done
