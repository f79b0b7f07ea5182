#!/usr/bin/env bash
# The screen saver is held off while the window is active and allowed to
# start while the player is in another program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
saver() { "$BUILD_DIR/orbitraid-x11-screensaver" "$@"; }

saver arm 1 >/dev/null
start_probe input

# saver_is WANTED: the server has counted two seconds without input, twice
# the saver's time, and has the saver in the state WANTED (on or off).
saver_is() {
    local state idle
    read -r state idle < <(saver)
    SEEN="the screen saver $state after $idle ms without input"
    ((idle >= 2000)) && [[ $state == "$1" ]]
}

# idle_then X WANTED WHEN: moves the pointer (input wakes the display up),
# then waits until the saver is WANTED after two idle seconds. Held off, it
# stays off however long the display idles.
idle_then() {
    xdotool mousemove --window "$PROBE_WINDOW" "$1" 100
    poll_until 20 "the screen saver $2 after two idle seconds $3" saver_is "$2"
}

idle_then 100 off "while the window is active"
pass "held off while the window is active"

xdotool windowfocus --sync "$(root_window)"
idle_then 110 on "while the window is inactive"
pass "allowed while the window is inactive"

xdotool windowfocus --sync "$PROBE_WINDOW"
idle_then 120 off "after the window became active again"
pass "held off again once the window is active"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
