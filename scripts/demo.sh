#!/usr/bin/env bash
# Builds the demo natively and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target zelvane
exec build/native/zelvane
