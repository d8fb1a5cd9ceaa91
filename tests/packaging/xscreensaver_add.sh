#!/usr/bin/env bash
# Checks zelvane-xscreensaver-add as installed from the Debian package, on files a user has:
#   - none: the file it writes holds XScreenSaver's default list with the hack at its end, and
#     the real daemon, reading it, runs the installed hack as the list's last entry
#     (xscreensaver-command -select N);
#   - run again: the file is left byte for byte, and not rewritten;
#   - files with settings of their own: the hack's entry added after the list's last one, and
#     every other line as it was (a table of files and the files expected from them);
#   - a bad argument and no HOME: one line, a non-zero status, the file as it was.
#   xscreensaver_add.sh <root the package is unpacked in>
# The daemon refuses to run as root, so as root it runs as the unprivileged user zelvane-test.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"
failures=0
fail() { echo "FAIL: xscreensaver-add: $*"; failures=$((failures + 1)); }
pass() { echo "ok: xscreensaver-add: $*"; }

work=$(mktemp -d /tmp/zelvane-xscreensaver-add.XXXXXX)
xvfb_pid='' daemon_pid=''
cleanup() {
    end_processes "$daemon_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
# A copy of the unpacked package that the unprivileged user can reach.
installed=$work/root
cp -a "$1" "$installed" || exit 1
helper=$installed/usr/bin/zelvane-xscreensaver-add
hack=$installed/usr/libexec/xscreensaver/zelvane

# ---- Files with settings of their own: each case a file before and the file expected after.
entry=$'\t\t\t\tzelvane --root\t\t\t\t    \\n'
case_dir=$work/cases
mkdir "$case_dir"
# case <name> <before> <after>
case_file() { printf '%s' "$2" >"$case_dir/$1.before"; printf '%s' "$3" >"$case_dir/$1.after"; }
case_file list-at-the-end \
"# mine
timeout:	0:05:00
mode:		one
selected:	1
programs:								      \\
				xflame --root				    \\n\\
  \"Maze\"		maze --root				    \\n
" \
"# mine
timeout:	0:05:00
mode:		one
selected:	1
programs:								      \\
				xflame --root				    \\n\\
  \"Maze\"		maze --root				    \\n\\
$entry
"
case_file list-in-the-middle \
"lock:		False
programs:	xflame --root \\n\\
- GL:		gears --root
fade:		True
" \
"lock:		False
programs:	xflame --root \\n\\
- GL:		gears --root \\n\\
$entry
fade:		True
"
case_file empty-list \
"programs:
splash:		False
" \
"programs:		\\
$entry
splash:		False
"
for listed in "- zelvane --root" '"Fire" default: zelvane --cell-size 3 --root' \
              "/usr/libexec/xscreensaver/zelvane --root"; do
    name=listed-${#listed}
    case_file "$name" "programs:	xflame --root \\n\\
$listed \\n
" "programs:	xflame --root \\n\\
$listed \\n
"
done

for before in "$case_dir"/*.before; do
    name=$(basename "$before" .before)
    home=$work/home-$name
    mkdir "$home"
    cp "$before" "$home/.xscreensaver"
    if ! out=$(HOME=$home "$helper" 2>&1); then
        fail "$name: status $? ($out)"
    elif cmp -s "$home/.xscreensaver" "$case_dir/$name.after"; then
        pass "$name: ${out#zelvane-xscreensaver-add: }"
    else
        fail "$name: the file differs from the one expected (< expected, > made):"$'\n'"$(
            diff "$case_dir/$name.after" "$home/.xscreensaver")"
    fi
done

# A file with no list gets the default one at its end, its own lines first and unchanged.
home=$work/home-no-list
mkdir "$home"
printf 'timeout:\t0:01:00\nlock:\t\tTrue\n' >"$home/.xscreensaver"
HOME=$home "$helper" >/dev/null
if [[ $(head -2 "$home/.xscreensaver") == $'timeout:\t0:01:00\nlock:\t\tTrue' ]] &&
    grep -qxF 'programs:'$'\t\t\t\t\t\t\t\t''      \' "$home/.xscreensaver" &&
    [[ $(tail -1 "$home/.xscreensaver") == "$entry" ]]; then
    pass "a file without a list keeps its settings, the default list and the hack after them"
else
    fail "a file without a list:"$'\n'"$(cat "$home/.xscreensaver")"
fi

# Failures: one line, a non-zero status, nothing written.
home=$work/home-errors
mkdir "$home"
for run in "2:--bogus" "2:--help:extra" "1:"; do
    want=${run%%:*} arguments=${run#*:}
    IFS=: read -ra arguments <<<"$arguments"
    if [[ ${#arguments[@]} -eq 0 ]]; then
        out=$(env -u HOME "$helper" 2>&1)
    else
        out=$(HOME=$home "$helper" "${arguments[@]}" 2>&1)
    fi
    status=$?
    if [[ $status -eq $want && $(wc -l <<<"$out") -eq 1 && ! -e $home/.xscreensaver ]]; then
        pass "${arguments[*]:-no HOME}: status $status, '$out'"
    else
        fail "${arguments[*]:-no HOME}: status $status (want $want), output:"$'\n'"$out"
    fi
done

# ---- No file: the helper makes it, the real daemon reads it and runs the hack from it.
unprivileged_user || exit 1
home=$work/home-daemon
mkdir "$home"
chmod -R a+rX "$work" "$installed"
give_to_user "$home"
# The daemon finds the hack by its plain name, as it finds the installed hacks.
session_env=(env -i "HOME=$home" "LANG=C.UTF-8"
             "PATH=$installed/usr/libexec/xscreensaver:/usr/local/bin:/usr/bin:/bin")
"${as_user[@]}" "${session_env[@]}" "$helper" >/dev/null ||
    fail "the helper failed to make $home/.xscreensaver"
if [[ -f $home/.xscreensaver ]]; then
    cp -p "$home/.xscreensaver" "$work/made"
    "${as_user[@]}" "${session_env[@]}" "$helper" >/dev/null
    if cmp -s "$work/made" "$home/.xscreensaver" &&
        [[ $(stat -c %Y "$work/made") == $(stat -c %Y "$home/.xscreensaver") ]]; then
        pass "run twice: the second run leaves the file byte for byte and does not rewrite it"
    else
        fail "run twice: the second run changed the file"
    fi
    [[ $(tail -1 "$home/.xscreensaver") == "$entry" ]] ||
        fail "the hack is not the last entry of the list it made"
fi

# The entries of the list: its lines from "programs:" on, a "\n" closing each one.
entries=$(awk '/^programs:/ { on = 1; next } on { print } on && !/\\$/ { exit }' \
    "$home/.xscreensaver" | grep -c '\\n')
xvfb_launcher=("${as_user[@]}" "${session_env[@]}")
if ! xvfb_start 640x480x24 2>/dev/null; then
    fail "Xvfb did not start"
else
    display=$xvfb_display
    "${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" xscreensaver -no-splash -verbose \
        >"$work/daemon.log" 2>&1 &
    daemon_pid=$!
    answered=
    for _ in $(seq 200); do
        if "${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" xscreensaver-command -version \
            >/dev/null 2>&1; then
            answered=yes
            break
        fi
        sleep 0.05
    done
    # The daemon may leave the first request of its first moments unheeded: asked again until
    # the hack runs, for up to ten seconds.
    running=
    for _ in $(seq 20); do
        [[ -n $answered ]] || break
        "${as_user[@]}" "${session_env[@]}" "DISPLAY=$display" xscreensaver-command \
            -select "$entries" >/dev/null 2>&1
        for _ in $(seq 10); do
            for pid in $(pgrep -u "$test_user" -x zelvane); do
                [[ $(readlink "/proc/$pid/exe") == "$hack" ]] && running=$pid
            done
            [[ -n $running ]] && break 2
            sleep 0.05
        done
    done
    if [[ -n $running ]]; then
        pass "the daemon runs the installed hack as entry $entries of the list the helper made (pid $running)"
    else
        fail "the daemon did not run $hack as entry $entries ($( [[ -n $answered ]] ||
            echo 'it never answered; ')log:"$'\n'"$(tail -20 "$work/daemon.log"))"
    fi
fi

if ((failures > 0)); then
    echo "$failures xscreensaver-add check(s) failed"
    exit 1
fi
