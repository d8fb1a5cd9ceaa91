#!/usr/bin/env bash
# Runs a command on a new X server (Xvfb) set up as one of the desktops the end-to-end suites run
# on, and ends the server after it:
#   tests/e2e/desktop.sh DESKTOP COMMAND [ARG...]
#     bare     the server alone, 96 dpi
#     openbox  with the openbox window manager, as real users always have one
#     144dpi   with openbox, and the desktop publishing 144 dpi: Xft.dpi for X clients, and
#              LogPixels in a Wine prefix of its own beside $WINEPREFIX, when that is set
# The command finds the client size the window should have in ZELVANE_E2E_CLIENT_SIZE. The screen
# is 1024 x 768 at 24 bits unless ZELVANE_E2E_SCREEN says otherwise (1366x768x24, 1280x1024x16);
# ZELVANE_E2E_WITHOUT names extensions the server goes without, comma-separated (MIT-SHM).
set -euo pipefail
desktop=${1:?usage: desktop.sh bare|openbox|144dpi COMMAND [ARG...]}
shift
case $desktop in bare | openbox | 144dpi) ;; *) echo "no desktop '$desktop'" >&2; exit 2 ;; esac

source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
xvfb_pid='' wm_pid='' wm_ready=''
stop_desktop() {
    end_processes "$wm_pid" "$xvfb_pid"
    [[ -z $wm_ready ]] || rm -f "$wm_ready"
}
trap stop_desktop EXIT

start_server() {
    local without=() extension
    for extension in ${ZELVANE_E2E_WITHOUT:+${ZELVANE_E2E_WITHOUT//,/ }}; do
        without+=(-extension "$extension")
    done
    xvfb_start "${ZELVANE_E2E_SCREEN:-1024x768x24}" "${without[@]}" || exit 1
    export DISPLAY=$xvfb_display
}

# The window manager is ready once it runs its start-up command, after it has taken the screen
# and every window already on it. It names itself on the root window earlier than that; a window
# mapped in between is framed, then let go unmapped, and the program waits for its map for ever.
start_window_manager() {
    wm_ready=$(mktemp -u "${TMPDIR:-/tmp}/zelvane-openbox.XXXXXX")
    openbox --sm-disable --startup "touch $wm_ready" >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
        [[ -e $wm_ready ]] && return
        kill -0 $wm_pid 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
        sleep 0.05
    done
    echo "openbox was not ready within 10 s" >&2
    exit 1
}

# Wine reads the resolution from its registry, not from X: a prefix of its own, linked from the
# usual one, keeps the other suites at 96 dpi.
wine_prefix_at() {
    local dpi=$1
    local prefix="$WINEPREFIX-${dpi}dpi"
    if [[ ! -f $prefix/user.reg ]]; then
        "$(dirname "${BASH_SOURCE[0]}")/link-wine-prefix.sh" "$WINEPREFIX" "$prefix"
    fi
    export WINEPREFIX=$prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
}

start_server
# A Wayland session around the command must not take the program away from this server.
unset WAYLAND_DISPLAY
export ZELVANE_E2E_CLIENT_SIZE=401x112
case $desktop in
    openbox) start_window_manager ;;
    144dpi)
        start_window_manager
        printf 'Xft.dpi:\t144\n' | xrdb -merge
        export ZELVANE_E2E_CLIENT_SIZE=602x168
        if [[ -n ${WINEPREFIX:-} && -f $WINEPREFIX/system.reg ]]; then
            wine_prefix_at 144
        fi
        ;;
esac
"$@"
