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

# idle_then X WANTED: moves the pointer (input wakes the display up), then
# waits until the server has counted two seconds without input, twice the
# saver's time, and has the saver in the state WANTED (on or off); fails
# saying what it saw if that does not come.
idle_then() {
    local wanted=$2 state=none idle=0 deadline
    xdotool mousemove --window "$PROBE_WINDOW" "$1" 100
    deadline=$(within 20 "the screen saver $wanted after two idle seconds")
    deadline=$((SECONDS + deadline))
    while ((SECONDS < deadline)); do
        read -r state idle < <(saver)
        if ((idle >= 2000)); then
            [[ $state == "$wanted" ]] && return 0
            # Held off: it stays off however long the display idles.
            [[ $wanted == off ]] && break
        fi
        sleep 0.05
    done
    fail "$3: the screen saver is $state after $idle ms without input"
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
