# shellcheck shell=bash
# The set-up the test and measurement scripts share: an X server of their own, Wine's
# environment, and the unprivileged user for the programs that refuse to run as root. Sourced:
#   source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"   (the path from the sourcing script)

harness_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The command Xvfb runs through: empty, or another user and a clean environment.
xvfb_launcher=()
xvfb_pid="" xvfb_display=""

# xvfb_start SCREEN [ARGUMENT...]: starts Xvfb with one SCREEN (1024x768x24) and the more
# ARGUMENTs, through xvfb_launcher, and waits until it takes connections; then xvfb_pid is its
# process and xvfb_display its display (":N"). Non-zero, with a line why, when it does not start
# within 10 s. The server picks a free display number itself and says which once it serves, so
# that servers started side by side, or right after one another, never contend for one; and it
# outlives its last client (-noreset), so that a check connecting after the program under test
# has gone meets the same server, its root window and its resources as they were.
xvfb_start() {
    local screen=$1 number
    shift
    number=$(mktemp "${TMPDIR:-/tmp}/zelvane-display.XXXXXX")
    "${xvfb_launcher[@]}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" \
        3>"$number" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        if [[ -s $number ]]; then
            xvfb_display=":$(head -n 1 "$number")"
            rm -f "$number"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$number"
    echo "Xvfb did not start" >&2
    return 1
}

# end_processes PID...: ends each process started in the background and waits for it; the
# empty and the gone are passed over.
end_processes() {
    local pid
    for pid in "$@"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# unprivileged_user: as_user, the command prefix that runs a program as the unprivileged user
# zelvane-test when this script runs as root (made on first use), empty otherwise; test_user,
# the user programs run as either way. XScreenSaver's daemon and sway refuse to run as root.
unprivileged_user() {
    test_user=$(id -un)
    as_user=()
    if [[ $(id -u) -eq 0 ]]; then
        test_user=zelvane-test
        # Another script may make the user at the same moment: only its absence afterwards fails.
        id "$test_user" >/dev/null 2>&1 ||
            useradd --system --no-create-home --shell /usr/sbin/nologin "$test_user" 2>/dev/null ||
            id "$test_user" >/dev/null 2>&1 || { echo "could not make the user $test_user" >&2; return 1; }
        as_user=(runuser -u "$test_user" --)
    fi
}

# give_to_user [-R] PATH...: PATH (with -R, all below it) the unprivileged user's, when programs
# run as one.
give_to_user() {
    [[ ${#as_user[@]} -gt 0 ]] || return 0
    local recursive=()
    [[ $1 == -R ]] && recursive=(-R) && shift
    chown "${recursive[@]}" "$test_user" "$@"
}

# wine_environment [PREFIX]: Wine without the Mono and Gecko prompts, in PREFIX, else in the
# caller's $WINEPREFIX, else in build/wine-prefix of this tree; the caller's WINEDEBUG and
# WINEDLLOVERRIDES are kept. Wine is quiet but for the errors of the parts that start a process
# (its modules, its memory, its server, its exceptions), silent in a run that goes well: a
# process Wine ends in its start-up (status 1, or ERROR_INTERNAL_ERROR from CreateProcess)
# then leaves the reason in its error output, which the suites' failures quote.
wine_environment() {
    export WINEPREFIX=${1:-${WINEPREFIX:-$harness_root/build/wine-prefix}}
    export WINEDEBUG=${WINEDEBUG:--all,err+module,err+virtual,err+process,err+server,err+seh}
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# wine_first_start: Wine builds its prefix on first start (tens of seconds, on an X server of
# its own): once, by this, rather than inside the first test's timeout.
wine_first_start() {
    [[ ! -f $WINEPREFIX/system.reg ]] || return 0
    xvfb_start 1024x768x24 || return 1
    DISPLAY=$xvfb_display wineboot -i >/dev/null 2>&1
    wineserver -w
    end_processes "$xvfb_pid"
    [[ -f $WINEPREFIX/system.reg ]] ||
        { echo "Wine could not make its prefix at $WINEPREFIX" >&2; return 1; }
}

# wine_loader PROGRAM: the command that becomes PROGRAM's own process, so that its process id
# and exit status are the program's: `wine` is for a 32-bit program, but starts a 64-bit one as
# a second process and waits.
wine_loader() {
    if objdump -f "$1" | grep -q 'pei-x86-64' && [[ -x /usr/lib/wine/wine64 ]]; then
        echo /usr/lib/wine/wine64
    else
        echo wine
    fi
}
