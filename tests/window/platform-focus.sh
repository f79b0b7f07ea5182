#!/usr/bin/env bash
# Losing or regaining activation forgets held keys and the wheel; a key held
# across the switch counts as up until it is pressed again, whether it is a
# modifier (which SDL reports at once) or a key the keyboard auto-repeats,
# and whenever the program reads the events: while it is away (without a
# window manager X gives the keys to the window under the pointer even when
# another window has the focus), or all at once after a stall that spans the
# whole switch. A key pressed after coming back counts at once, stall or not.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
start_probe input
probe_sync # the pointer over the window from here on

# no_press_of LOG MARK CODE... : fails if the probe saw any of the keys go
# down or counted a hit of one after MARK.
no_press_of() {
    local log=$1 mark=$2 codes
    shift 2
    codes=$(IFS='|' && echo "$*")
    ! lines_after "$log" "$mark" | grep -Eq "^(key|down) ($codes)( |\$)" ||
        fail "a key held across the switch came back as pressed: $(lines_after "$log" "$mark" | tr '\n' ' ')"
}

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
sleep "$(past_repeat)" # Right repeats all the while, into the window under the pointer
probe_sync
no_press_of "$PROBE_LOG" "$mark" 160 39
pass "while away, the repeats of a key held from before do not count"

mark=$(log_mark "$PROBE_LOG")
xdotool windowfocus --sync "$PROBE_WINDOW"
sleep "$(past_repeat)" # Right repeats all the while
probe_sync
no_press_of "$PROBE_LOG" "$mark" 160 39
pass "back again, keys held from before stay up"

# The probe stalls (as a game does on a busy machine) from before the switch
# away until after a key pressed on coming back: every event of the switch
# waits in its queue, the held key's repeats among them, and it reads them
# all at once.
mark=$(log_mark "$PROBE_LOG")
kill -STOP "$PROBE_PID"
xdotool windowfocus --sync "$(root_window)"
sleep "$(past_repeat)" # Right repeats, while away
xdotool windowfocus --sync "$PROBE_WINDOW"
sleep "$(past_repeat)" # and after coming back
xdotool keydown a
kill -CONT "$PROBE_PID"
wait_for_line "$PROBE_LOG" "$mark" "key 65 1"
wait_for_line "$PROBE_LOG" "$mark" "down 65"
probe_sync
no_press_of "$PROBE_LOG" "$mark" 160 39
xdotool keyup a
pass "after a stall across the switch, held keys stay up and a key pressed on coming back counts"

mark=$(log_mark "$PROBE_LOG")
xdotool keyup Shift_L keyup Right
xdotool key Shift_L key Right
wait_for_line "$PROBE_LOG" "$mark" "key 160 1"
wait_for_line "$PROBE_LOG" "$mark" "key 39 1"
pass "keys held across the switch count only when pressed again"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
