#!/usr/bin/env bash
# The full-screen saver (Zelvane.scr /s) under Wine, touched as a person touches it: key
# presses and pointer motion as real X events through the server (xdotool, by XTest), and another
# window taking the focus, through the window manager when one runs. Each case starts the saver,
# waits until it covers the screen and holds the keyboard focus, and checks that what must not
# end it does not, and what must end it ends it within kEndMs, status 0.
#   saver_x_input.sh <Zelvane.scr>
set -uo pipefail
saver=${1:?usage: saver_x_input.sh <Zelvane.scr>}
for tool in xdotool xmessage; do
    command -v $tool >/dev/null || { echo "FAIL: no $tool (scripts/install-deps.sh --tests)"; exit 1; }
done
[[ -n ${DISPLAY:-} ]] || { echo "FAIL: no X display (run under tests/e2e/desktop.sh)"; exit 1; }
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tests/harness.sh"
wine_environment
# The saver's status is read from its own process.
loader=$(wine_loader "$saver")
# Wine starts a program in a second or two, more on a loaded machine.
start_ms=20000
# From the touch (the X event sent) to the process gone, fire loop and Wine's exit included.
end_ms=200
# How long what must not end the saver is watched.
hold_ms=400
# How long the pointer rests between one saver's end and the next one's start. Wine answers
# GetCursorPos from its server's copy for 100 ms after the last pointer event it saw (here the
# last saver's); the move to the rest since went to no Wine window, so a saver started sooner
# takes where the last case's touch left the pointer for the rest, and ends at the first report
# of where the pointer is (seen 1 run in 12). A saver starts after minutes of rest.
rest_ms=200

wineserver -p10
saver_pid='' other_pid=''
cleanup() {
    local pid
    for pid in $saver_pid $other_pid $notepad_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    wineserver -k 2>/dev/null
    true
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
failures=0 case_name=setup ended_ms=0
fail() {
    echo "FAIL: $case_name: $*"
    failures=$((failures + 1))
}
running() { [[ -n $saver_pid ]] && kill -0 "$saver_pid" 2>/dev/null; }
gone() { ! running; }

# Polls `condition` every 10 ms for at most `ms`.
wait_ms() {
    local ms=$1 deadline
    shift
    deadline=$(($(now_ms) + ms))
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.01
    done
}

saver_window=''
find_saver_window() {
    saver_window=$(xdotool search --onlyvisible --classname '^zelvane\.scr$' 2>/dev/null | head -n 1)
    [[ -n $saver_window ]]
}
window_or_gone() { find_saver_window || gone; }
# The keyboard's events go to the saver's window: it holds the focus, or the focus follows the
# pointer (PointerRoot, 1: a server without a window manager) and the pointer is over it.
focus_window() { xdotool getwindowfocus -f 2>/dev/null; }
saver_has_focus() {
    local focus
    focus=$(focus_window)
    [[ $focus == "$saver_window" ]] ||
        { [[ $focus == 1 ]] && [[ $(xdotool getmouselocation) == *" window:$saver_window" ]]; }
}

# xdotool's --sync waits for a motion, and a move to where the pointer already is makes none (it
# then gives up after many seconds): such a move is left out.
place_pointer() {
    [[ $(xdotool getmouselocation) == "x:$1 y:$2 "* ]] || xdotool mousemove --sync "$1" "$2"
}

# The pointer rests in the middle of the screen, then the saver starts over it and is waited
# for: its window on the screen, then the keyboard focus on that window, as a user who comes
# back to the machine finds it.
rest_x=0 rest_y=0
start_saver() {
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    rest_x=$((width / 2)) rest_y=$((height / 2))
    place_pointer $rest_x $rest_y
    local resting=$(($(now_ms) - ended_ms))
    ((resting >= rest_ms)) || sleep "$(printf '0.%03d' $((rest_ms - resting)))"
    "$loader" "$saver" /s &
    saver_pid=$!
    wait_ms $start_ms window_or_gone
    if gone; then
        wait "$saver_pid"
        fail "ended (status $?) before its window showed"
        saver_pid=''
        return 1
    elif [[ -z $saver_window ]]; then
        fail "no saver window within $start_ms ms"
        return 1
    fi
    # Without the focus a key would go elsewhere: said, and the case goes on.
    wait_ms 5000 saver_has_focus ||
        fail "the saver's window never took the keyboard focus (it is on $(focus_window))"
}

# Sends what must not end the saver (a command each argument), each watched for hold_ms.
expect_holds() {
    local touch
    for touch in "$@"; do
        eval "$touch"
        if wait_ms $hold_ms gone; then
            wait "$saver_pid"
            fail "ended (status $?) at '$touch'"
            saver_pid=''
            return 1
        fi
    done
}

# Sends what must end the saver and checks how soon and how it ends.
expect_ends() {
    local touch=$1 sent took status
    eval "$touch"
    sent=$(now_ms)
    if ! wait_ms 5000 gone; then
        fail "still running 5 s after '$touch'"
        return 1
    fi
    took=$(($(now_ms) - sent))
    wait "$saver_pid"
    status=$?
    saver_pid=''
    ((took <= end_ms)) || fail "ended $took ms after '$touch', more than $end_ms ms"
    ((status == 0)) || fail "ended with status $status after '$touch'"
}

stop_saver() {
    if running; then
        kill "$saver_pid" 2>/dev/null
        wait "$saver_pid" 2>/dev/null
    fi
    saver_pid=''
    if [[ -n $notepad_pid ]]; then
        kill "$notepad_pid" 2>/dev/null
        wait "$notepad_pid" 2>/dev/null
        notepad_pid=''
    fi
    ended_ms=$(now_ms)
}

# The pointer may drift 4 pixels each way from where it rested (jitter of a mouse on a desk);
# 5 pixels in either direction is a move.
move() { place_pointer $((rest_x + $1)) $((rest_y + $2)); }
jitter=("move 4 0" "move -4 4" "move 0 -4" "move -4 -4" "move 4 4" "move 0 0")
cases=(
    "a key press|xdotool key a"
    "a key press of Shift|xdotool key shift"
    "a move of 5 pixels to the right|move 5 0"
    "a move of 5 pixels up|move 0 -5"
    "a move of 5 pixels down and 4 left|move -4 5"
    "a click|xdotool click 1"
    "another window taking the focus|focus_other_window"
)

# Another window taking the focus. With a window manager: an X client's window, activated as a
# task bar or a window list activates one (_NET_ACTIVE_WINDOW, which the window manager turns
# into the focus). Without one nothing moves the X focus but Wine itself, which gives it to the
# window of a program it starts: Notepad, timed from the moment its window shows.
other_window=''
notepad_pid=''
notepad_shown() { xdotool search --onlyvisible --classname '^notepad\.exe$' >/dev/null 2>&1; }
focus_other_window() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        [[ -n $other_window ]] || { fail "xmessage's window did not show"; return; }
        xdotool windowactivate "$other_window"
    else
        wine notepad >/dev/null 2>&1 &
        notepad_pid=$!
        wait_ms $start_ms notepad_shown || fail "Notepad's window did not show"
    fi
}
find_other_window() {
    other_window=$(xdotool search --onlyvisible --name '^zelvane-other-window$' 2>/dev/null | head -n 1)
    [[ -n $other_window ]]
}
xmessage -name zelvane-other-window -title zelvane-other-window -geometry 200x80+10+10 \
    'Another window' >/dev/null 2>&1 &
other_pid=$!
wait_ms $start_ms find_other_window

for entry in "${cases[@]}"; do
    case_name=${entry%%|*}
    touch=${entry#*|}
    if start_saver && expect_holds "${jitter[@]}"; then
        expect_ends "$touch"
    fi
    stop_saver
done

if ((failures > 0)); then
    echo "$failures failure(s) of the saver under X input"
    exit 1
fi
echo "the saver under X input: ${#cases[@]} cases passed"
