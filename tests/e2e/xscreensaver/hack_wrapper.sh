#!/bin/sh
# Runs the hack as XScreenSaver would run it, passes the daemon's stop signals on to it, noting
# each as it comes ($ZELVANE_E2E_HACK_STOPPED's place, $HOME/hack-stopped), and writes its exit
# status to $ZELVANE_E2E_HACK_ENDED's place ($HOME/hack-ended) once it has ended.
"$@" &
child=$!
trap ': >"$HOME/hack-stopped"; kill -TERM $child' TERM
trap ': >"$HOME/hack-stopped"; kill -INT $child' INT
while :; do
    wait $child
    status=$?
    kill -0 $child 2>/dev/null || break
done
echo "$status" >"$HOME/hack-ended.part"
mv "$HOME/hack-ended.part" "$HOME/hack-ended"
