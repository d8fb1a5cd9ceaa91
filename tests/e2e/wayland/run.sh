#!/usr/bin/env bash
# Runs the Wayland end-to-end suite, and the runtime's window host tests before it, on a headless
# sway of its own, with no X server:
#   tests/e2e/wayland/run.sh [BUILD_DIR] [gtest arguments...]   (BUILD_DIR: build/native)
# sway refuses to run as root, so as root the suite runs as the unprivileged user
# zelvane-test, made on first use; the programs under test are copied where that user can read
# them. Exit status: non-zero when either failed.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build/native}
shift || true

user=zelvane-test
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    as_user=(runuser -u "$user" --)
fi

# The session's own runtime directory: sockets, the copied programs, sway's configuration.
session=$(mktemp -d /tmp/zelvane-wayland.XXXXXX)
sway_pid=
cleanup() {
    if [[ -n $sway_pid ]]; then
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
    fi
    rm -rf "$session"
}
trap cleanup EXIT
mkdir "$session/bin"
cp "$build/zelvane" "$build/tests/e2e/zelvane_fault_window" \
   "$build/tests/platform/sdl/zelvane_window_host_tests" \
   "$build/tests/e2e/wayland/zelvane_wayland_e2e_tests" "$session/bin/"
cat >"$session/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x768 scale 1
CONF
chmod -R a+rX "$session"
[[ ${#as_user[@]} -eq 0 ]] || chown "$user" "$session"
chmod 700 "$session"

# Nothing of the caller's desktop leaks in: no DISPLAY, no session bus.
session_env=(env -i "HOME=$session" "PATH=/usr/local/bin:/usr/bin:/bin" "XDG_RUNTIME_DIR=$session"
             "LANG=C.UTF-8")
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
sway_pid=$!

for _ in $(seq 200); do
    ipc=$(compgen -G "$session/sway-ipc.*.sock" || true)
    wayland=$(cd "$session" && compgen -G "wayland-[0-9]" || true)
    [[ -n $ipc && -n $wayland ]] && break
    sleep 0.05
done
if [[ -z ${ipc:-} || -z ${wayland:-} ]]; then
    echo "sway did not start:" >&2
    cat "$session/sway.log" >&2
    exit 1
fi

run_in_session() {
    "${as_user[@]}" "${session_env[@]}" "WAYLAND_DISPLAY=$wayland" "SWAYSOCK=$ipc" \
        "ZELVANE_E2E_PROGRAM=$session/bin/zelvane" \
        "ZELVANE_E2E_FAULT_PROGRAM=$session/bin/zelvane_fault_window" "$@"
}
status=0
run_in_session "$session/bin/zelvane_window_host_tests" "$@" || status=1
run_in_session "$session/bin/zelvane_wayland_e2e_tests" "$@" || status=1
exit $status
