#!/usr/bin/env bash
# Runs a command on a new X server (Xvfb) set up as one of the desktops the end-to-end suites run
# on, and ends the server with it:
#   tests/e2e/desktop.sh DESKTOP COMMAND [ARG...]
#     bare     the server alone, 96 dpi
#     openbox  with the openbox window manager, as real users always have one
#     144dpi   with openbox, and the desktop publishing 144 dpi: Xft.dpi for X clients, and
#              LogPixels in a Wine prefix of its own beside $WINEPREFIX, when that is set
# The command finds the client size the window should have in ZELVANE_E2E_CLIENT_SIZE.
set -euo pipefail
desktop=${1:?usage: desktop.sh bare|openbox|144dpi COMMAND [ARG...]}
shift
case $desktop in bare | openbox | 144dpi) ;; *) echo "no desktop '$desktop'" >&2; exit 2 ;; esac

# xvfb-run picks a free display number by itself; desktops started side by side can pick the same
# one, so they are given theirs in ZELVANE_XVFB_SERVER_NUMBER.
if [[ -z ${ZELVANE_DESKTOP:-} ]]; then
    export ZELVANE_DESKTOP=$desktop
    server=(-a)
    [[ -n ${ZELVANE_XVFB_SERVER_NUMBER:-} ]] && server=(-n "$ZELVANE_XVFB_SERVER_NUMBER")
    exec xvfb-run "${server[@]}" -s "-screen 0 1024x768x24" "$0" "$desktop" "$@"
fi

# The window manager is ready once it runs its start-up command, after it has taken the screen
# and every window already on it. It names itself on the root window earlier than that; a window
# mapped in between is framed, then let go unmapped, and the program waits for its map for ever.
start_window_manager() {
    wm_ready=$(mktemp -u "${TMPDIR:-/tmp}/zelvane-openbox.XXXXXX")
    openbox --sm-disable --startup "touch $wm_ready" >/dev/null 2>&1 &
    wm_pid=$!
    trap 'kill $wm_pid 2>/dev/null; wait $wm_pid 2>/dev/null || true; rm -f "$wm_ready"' EXIT
    for _ in $(seq 200); do
        [[ -e $wm_ready ]] && return
        kill -0 $wm_pid 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
        sleep 0.05
    done
    echo "openbox was not ready within 10 s" >&2
    exit 1
}

# Wine reads the resolution from its registry, not from X: a prefix of its own keeps the other
# suites at 96 dpi. It is the usual prefix linked file by file (a copy would be over a gigabyte),
# with copies of the registry files, the only ones that differ.
wine_prefix_at() {
    local dpi=$1
    local prefix="$WINEPREFIX-${dpi}dpi"
    if [[ ! -f $prefix/user.reg ]]; then
        rm -rf "$prefix"
        cp -al "$WINEPREFIX" "$prefix"
        for registry in "$prefix"/*.reg; do
            cp --remove-destination "$WINEPREFIX/$(basename "$registry")" "$registry"
        done
    fi
    export WINEPREFIX=$prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
}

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
