#!/usr/bin/env bash
# Keys typed on the X server arrive as Windows virtual-key codes and counts.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
start_probe input

# What xdotool is told to press, and the code the game must see. KP_End is
# the keypad's 1 key with Num Lock off: the keypad keeps its codes either way.
# Given the keysym of a right-hand Shift, Control or Alt, xdotool presses the
# left one as well, so those three go by X keycode (62, 105, 108 on Xvfb).
KEYS=(
    "Return 13" "KP_Enter 13" "Escape 27" "Left 37" "Up 38" "Right 39" "Down 40"
    "1 49" "2 50" "3 51" "KP_End 97" "KP_Add 107" "a 65" "z 90" "space 32" "Tab 9" "F1 112"
    "Shift_L 160" "62 161" "Control_L 162" "105 163" "Alt_L 164" "108 165"
)
for entry in "${KEYS[@]}"; do
    read -r key code <<<"$entry"
    mark=$(log_mark "$PROBE_LOG")
    xdotool key "$key"
    wait_for_line "$PROBE_LOG" "$mark" "key $code 1"
    probe_sync
    hits=$(lines_after "$PROBE_LOG" "$mark" | grep '^key ' || true)
    [[ $hits == "key $code 1" ]] || fail "$key: expected only 'key $code 1', saw: $hits"
done
pass "${#KEYS[@]} keys arrive with their codes, once each"

# Held past the auto-repeat delay: one hit, down while held, up after.
mark=$(log_mark "$PROBE_LOG")
xdotool keydown Right
wait_for_line "$PROBE_LOG" "$mark" "down 39"
sleep "$(past_repeat)"
xdotool keyup Right
wait_for_line "$PROBE_LOG" "$mark" "up 39"
[[ $(lines_after "$PROBE_LOG" "$mark" | grep -c '^key 39 ') == 1 ]] ||
    fail "a held key counted more than once: $(lines_after "$PROBE_LOG" "$mark")"
pass "auto-repeat is not counted"

# Two quick presses count twice, whether or not they fall in one frame.
mark=$(log_mark "$PROBE_LOG")
xdotool key --delay 12 2 2
probe_sync
total=$(lines_after "$PROBE_LOG" "$mark" | awk '$1 == "key" && $2 == 50 {sum += $3} END {print sum + 0}')
[[ $total == 2 ]] || fail "two presses of 2 counted $total"
pass "every press counts"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
