#!/usr/bin/env bash
# Runs programs of a build on a headless sway of its own, with no X server:
#   tests/e2e/wayland/session.sh BUILD_DIR BINARY... [-- ARGUMENTS...]
# Each BINARY (a path inside BUILD_DIR) runs in turn with the ARGUMENTS, with WAYLAND_DISPLAY and
# SWAYSOCK set, and ZELVANE_E2E_PROGRAM, ZELVANE_E2E_FAULT_PROGRAM and ZELVANE_E2E_SAVER_PROGRAM
# naming the build's programs. sway refuses to run as root, so as root everything runs as the
# unprivileged user zelvane-test, made on first use, and the binaries are copied where that user
# can read them.
# Exit status: non-zero when any BINARY failed.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=$1
shift
binaries=()
while [[ $# -gt 0 && $1 != -- ]]; do
    binaries+=("$1")
    shift
done
[[ $# -gt 0 ]] && shift

source tests/harness.sh
unprivileged_user

# The session's own runtime directory: sockets, the copied programs, sway's configuration.
session=$(mktemp -d /tmp/zelvane-wayland.XXXXXX)
sway_pid=
cleanup() {
    end_processes "$sway_pid"
    rm -rf "$session"
}
trap cleanup EXIT
mkdir "$session/bin"
cp "$build/zelvane" "$build/tests/e2e/zelvane_fault_window" "$session/bin/"
cp "$build/zelvane-saver" "$session/bin/"
for binary in "${binaries[@]}"; do
    cp "$build/$binary" "$session/bin/"
done
cat >"$session/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x768 scale 1
CONF
chmod -R a+rX "$session"
give_to_user "$session"
chmod 700 "$session"

# Nothing of the caller's desktop leaks in: no DISPLAY, no session bus.
session_env=(env -i "HOME=$session" "PATH=/usr/local/bin:/usr/bin:/bin" "XDG_RUNTIME_DIR=$session"
             "LANG=C.UTF-8")
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
sway_pid=$!

# sway makes its IPC socket after the Wayland one, and binds it (the file appears) a moment
# before it listens: ready once the IPC socket answers.
for _ in $(seq 200); do
    ipc=$(compgen -G "$session/sway-ipc.*.sock" || true)
    wayland=$(cd "$session" && compgen -G "wayland-[0-9]" || true)
    [[ -n $ipc && -n $wayland ]] && swaymsg -s "$ipc" -t get_version >/dev/null 2>&1 && break
    sleep 0.05
done
if ! swaymsg -s "${ipc:-/nonexistent}" -t get_version >/dev/null 2>&1 || [[ -z ${wayland:-} ]]; then
    echo "sway did not start:" >&2
    cat "$session/sway.log" >&2
    exit 1
fi

status=0
for binary in "${binaries[@]}"; do
    "${as_user[@]}" "${session_env[@]}" "WAYLAND_DISPLAY=$wayland" "SWAYSOCK=$ipc" \
        "ZELVANE_E2E_PROGRAM=$session/bin/zelvane" \
        "ZELVANE_E2E_FAULT_PROGRAM=$session/bin/zelvane_fault_window" \
        "ZELVANE_E2E_SAVER_PROGRAM=$session/bin/zelvane-saver" \
        "$session/bin/$(basename "$binary")" "$@" || status=1
done
# A suite that failed because sway itself went says so, with the end of sway's own log.
if ((status != 0)) && ! kill -0 "$sway_pid" 2>/dev/null; then
    wait "$sway_pid" && ended=0 || ended=$?
    echo "sway ended during the suites (status $ended); the end of its log:" >&2
    tail -n 20 "$session/sway.log" >&2
fi
exit $status
