#!/usr/bin/env bash
# Runs the native end-to-end harness against the Windows program under Wine: the same window,
# picture, close and fault-report checks as for the Linux program.
#   e2e_under_wine.sh <zelvane_e2e_tests> <zelvane.exe> <zelvane_fault_window.exe> [gtest args]
set -euo pipefail
harness=$1 program=$2 fault_program=$3
shift 3
if [[ ! -x $harness ]]; then
    echo "no end-to-end harness at $harness: build the native preset first" >&2
    exit 1
fi
source "$(dirname "$0")/../../harness.sh"
wine_environment
# The harness stops and resumes the program by its process id.
loader=$(wine_loader "$program")
export ZELVANE_E2E_PROGRAM="$loader $program" ZELVANE_E2E_FAULT_PROGRAM="$loader $fault_program"
# Wine takes a second or two to start a program, more on a loaded machine.
export ZELVANE_E2E_TIMEOUT_MS=${ZELVANE_E2E_TIMEOUT_MS:-20000}
# Once the server is up, each program starts in a fraction of the time.
wineserver -p10
trap 'wineserver -k 2>/dev/null || true' EXIT
# A program started on a display nobody serves leaves Wine's desktop process behind without
# one for a while, and the next program of the session finds no display: the cases without a
# display run last.
if [[ $# -gt 0 ]]; then
    exec "$harness" "$@"
fi
status=0
"$harness" --gtest_filter=-NoDisplay.* || status=1
"$harness" --gtest_filter=NoDisplay.* || status=1
exit $status
