#!/usr/bin/env bash
# Runs the hack under the real XScreenSaver daemon, on an X server of its own:
#   tests/e2e/xscreensaver/xscreensaver.sh BUILD_DIR [GTEST ARGUMENTS...]
# The daemon refuses to run hacks as root, so as root everything runs as the unprivileged user
# zelvane-test, made on first use. The user's home is a new folder whose .xscreensaver lists the
# hack alone, started through hack_wrapper.sh, which notes how it ended. The build's
# zelvane_xscreensaver_tests then activates and deactivates the saver and judges the screen.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=$1
shift

source tests/harness.sh
unprivileged_user

home=$(mktemp -d /tmp/zelvane-xscreensaver.XXXXXX)
xvfb_pid=
daemon_pid=
cleanup() {
    end_processes "$daemon_pid" "$xvfb_pid"
    rm -rf "$home"
}
trap cleanup EXIT
mkdir "$home/bin"
cp "$build/xscreensaver/zelvane" "$build/tests/e2e/xscreensaver/zelvane_xscreensaver_tests" \
    tests/e2e/xscreensaver/hack_wrapper.sh "$home/bin/"
# The daemon's settings: the one hack, at once, no fading, no locking, no power saving.
cat >"$home/.xscreensaver" <<CONF
mode: one
selected: 0
timeout: 0:30:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
grabDesktopImages: False
programs: $home/bin/hack_wrapper.sh $home/bin/zelvane --root
CONF
chmod -R a+rX "$home"
give_to_user -R "$home"

session_env=(env -i "HOME=$home" "PATH=/usr/local/bin:/usr/bin:/bin" "LANG=C.UTF-8")
xvfb_launcher=("${as_user[@]}" "${session_env[@]}")
xvfb_start 1024x768x24 || exit 1
display=$xvfb_display

"${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" xscreensaver -no-splash -verbose \
    >"$home/xscreensaver.log" 2>&1 &
daemon_pid=$!
# The daemon answers commands once it has started its display handling.
for _ in $(seq 200); do
    "${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" xscreensaver-command -version \
        >/dev/null 2>&1 && break
    sleep 0.05
done

status=0
"${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" "ZELVANE_E2E_HACK_ENDED=$home/hack-ended" \
    "ZELVANE_E2E_HACK_STOPPED=$home/hack-stopped" \
    "$home/bin/zelvane_xscreensaver_tests" "$@" || status=1
if [[ $status -ne 0 ]]; then
    echo "--- xscreensaver's log:" >&2
    cat "$home/xscreensaver.log" >&2
fi
exit $status
