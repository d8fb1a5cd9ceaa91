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

# The server picks a free display number itself and says which once it takes connections, so
# that desktops started side by side, or right after one another, never contend for one.
server_pid='' wm_pid='' wm_ready=''
stop_desktop() {
    local pid
    for pid in $wm_pid $server_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [[ -z $wm_ready ]] || rm -f "$wm_ready"
    true
}
trap stop_desktop EXIT

start_server() {
    local number
    local without=() extension
    for extension in ${ZELVANE_E2E_WITHOUT:+${ZELVANE_E2E_WITHOUT//,/ }}; do
        without+=(-extension "$extension")
    done
    number=$(mktemp "${TMPDIR:-/tmp}/zelvane-display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${ZELVANE_E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset "${without[@]}" \
        3>"$number" >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 200); do
        if [[ -s $number ]]; then
            export DISPLAY=":$(head -n 1 "$number")"
            rm -f "$number"
            return
        fi
        kill -0 $server_pid 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$number"
    echo "Xvfb did not start" >&2
    exit 1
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
