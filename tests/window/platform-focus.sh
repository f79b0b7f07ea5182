#!/usr/bin/env bash
# Losing or regaining activation forgets held keys and the wheel; a key held
# across the switch counts as up until it is pressed again, whether it is a
# modifier (which SDL reports at once) or a key the keyboard auto-repeats.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
start_probe input

mark=$(log_mark "$PROBE_LOG")
xdotool keydown Shift_L keydown Right
xdotool click --repeat 2 --delay 20 4
wait_for_line "$PROBE_LOG" "$mark" "down 160"
wait_for_line "$PROBE_LOG" "$mark" "down 39"
wait_for_line "$PROBE_LOG" "$mark" "wheel 2"

mark=$(log_mark "$PROBE_LOG")
xdotool windowfocus --sync "$(root_window)"
wait_for_line "$PROBE_LOG" "$mark" "up 160"
wait_for_line "$PROBE_LOG" "$mark" "up 39"
wait_for_line "$PROBE_LOG" "$mark" "wheel 0"
pass "focus loss releases held keys and resets the wheel"

mark=$(log_mark "$PROBE_LOG")
xdotool windowfocus --sync "$PROBE_WINDOW"
sleep "$(past_repeat)" # Right repeats all the while
probe_sync
! lines_after "$PROBE_LOG" "$mark" | grep -Eq '^(key|down) (160|39)( |$)' ||
    fail "a key held across the switch came back as pressed: $(lines_after "$PROBE_LOG" "$mark")"
xdotool keyup Shift_L keyup Right
xdotool key Shift_L key Right
wait_for_line "$PROBE_LOG" "$mark" "key 160 1"
wait_for_line "$PROBE_LOG" "$mark" "key 39 1"
pass "keys held across the switch count only when pressed again"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
