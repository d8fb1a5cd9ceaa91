#!/usr/bin/env bash
# Runs the Wayland end-to-end suite, and the runtime's window host tests before it, on a headless
# sway with no X server (tests/e2e/wayland/session.sh; as root, as an unprivileged user):
#   tests/e2e/wayland/run.sh [BUILD_DIR] [gtest arguments...]   (BUILD_DIR: build/native)
# Exit status: non-zero when either failed.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/native}
shift || true
exec tests/e2e/wayland/session.sh "$build" tests/platform/linux/zelvane_window_host_tests \
    tests/e2e/wayland/zelvane_wayland_e2e_tests -- "$@"
