#!/usr/bin/env bash
# Clicks, wheel notches and pointer moves arrive as the game's numbers.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
start_probe input

# X button and the game's button number: X numbers the right button 3.
for entry in "1 1" "3 2" "2 3"; do
    read -r xbutton button <<<"$entry"
    mark=$(log_mark "$PROBE_LOG")
    xdotool click "$xbutton"
    wait_for_line "$PROBE_LOG" "$mark" "button $button 1"
done
pass "left, right and middle buttons"

mark=$(log_mark "$PROBE_LOG")
xdotool click --repeat 3 --delay 20 1
probe_sync
total=$(lines_after "$PROBE_LOG" "$mark" | awk '$1 == "button" && $2 == 1 {sum += $3} END {print sum + 0}')
[[ $total == 3 ]] || fail "three clicks counted $total"
pass "every click counts"

# Away from the user (X button 4) counts up, towards (5) down.
mark=$(log_mark "$PROBE_LOG")
xdotool click --repeat 3 --delay 20 4
wait_for_line "$PROBE_LOG" "$mark" "wheel 3"
xdotool click --repeat 5 --delay 20 5
wait_for_line "$PROBE_LOG" "$mark" "wheel -2"
! lines_after "$PROBE_LOG" "$mark" | grep -q '^button ' || fail "wheel notches counted as button hits"
pass "wheel notches"

mark=$(log_mark "$PROBE_LOG")
xdotool mousemove --window "$PROBE_WINDOW" 10 20
wait_for_line "$PROBE_LOG" "$mark" "pointer 10 20"
xdotool mousemove --window "$PROBE_WINDOW" 319 239
wait_for_line "$PROBE_LOG" "$mark" "pointer 319 239"
pass "pointer position in window pixels"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
