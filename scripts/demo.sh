#!/usr/bin/env bash
# Builds the demo natively and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset demo >/dev/null
cmake --build --preset demo
exec build/demo/zelvane
