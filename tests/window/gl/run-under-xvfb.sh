#!/bin/sh
# Runs a command on a private Xvfb display, then ends that display. The
# display number comes from Xvfb itself (-displayfd), so parallel runs and
# other X servers on the machine never collide.
set -u
fifo=$(mktemp -u "${TMPDIR:-/tmp}/xvfb-fd.XXXXXX")
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT INT TERM
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "${display:-}" ]; then
    echo "run-under-xvfb: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$@"
status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $status
