#!/usr/bin/env bash
# On an X server of two screens, a display that names the second one opens
# the window there, with its client area at (32, 32) of that screen, and
# nothing on the first; what is typed there reaches the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start 640x480x24 640x480x24
server=$DISPLAY
export DISPLAY=$server.1
start_probe input

# root_of WINDOW: the root window, and so the screen, the window is on.
root_of() { xwininfo -tree -id "$1" | awk '/Root window id:/ {print $4}'; }
[[ $(root_of "$PROBE_WINDOW") == "$(root_window)" ]] ||
    fail "the window is not on screen 1: its root is $(root_of "$PROBE_WINDOW"), screen 1's $(root_window)"
on_first=$(DISPLAY=$server.0 visible_windows ORBITRAID)
[[ -z $on_first ]] || fail "a window on screen 0 too: $on_first"
info=$(xwininfo -id "$PROBE_WINDOW")
for expected in "Absolute upper-left X:  32" "Absolute upper-left Y:  32"; do
    grep -qF "$expected" <<<"$info" || fail "xwininfo lacks '$expected':
$info"
done
pass "DISPLAY $server.1: the window is on screen 1, its client area at (32, 32)"

mark=$(log_mark "$PROBE_LOG")
xdotool key Right
wait_for_line "$PROBE_LOG" "$mark" "key 39 1"
pass "keys typed on screen 1 reach the program"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
