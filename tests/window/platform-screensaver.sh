#!/usr/bin/env bash
# The screen saver is held off while the window is active and allowed to
# start while the player is in another program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1"
xvfb_start
saver() { "$BUILD_DIR/orbitraid-x11-screensaver" "$@"; }

saver arm 1 >/dev/null
start_probe input

# Input wakes the display up; the saver is then due one second later.
idle_past_timeout() {
    xdotool mousemove --window "$PROBE_WINDOW" "$1" 100
    sleep 2.5
}

idle_past_timeout 100
[[ $(saver) == off ]] || fail "the screen saver started while the window was active"
pass "held off while the window is active"

xdotool windowfocus --sync "$(root_window)"
idle_past_timeout 110
[[ $(saver) == on ]] || fail "the screen saver did not start while the window was inactive"
pass "allowed while the window is inactive"

xdotool windowfocus --sync "$PROBE_WINDOW"
idle_past_timeout 120
[[ $(saver) == off ]] || fail "the screen saver started after the window became active again"
pass "held off again once the window is active"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
