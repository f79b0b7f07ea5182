#!/usr/bin/env bash
# WaitForKey: keys hit before the wait are forgotten, clicks neither end it
# nor are forgotten, and a key pressed while waiting ends it with its code.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
gate=$WINDOW_TEST_TMP/gate
start_probe wait "$gate"

# Typed before the probe may start waiting.
xdotool key a click 1
touch "$gate"
wait_for_line "$PROBE_LOG" 0 waiting
xdotool click 1
# Had the earlier key or either click ended the wait, a line for it would
# come before the one for Return.
xdotool key Return
wait_for_line "$PROBE_LOG" 0 "waitkey .*"
first=$(grep -m 1 '^waitkey' "$PROBE_LOG")
[[ $first == "waitkey 13 left-clicks 2" ]] ||
    fail "the first wait ended with '$first', not with Return and both clicks still counted"
pass "earlier keys and clicks do not end the wait"
pass "a key ends the wait with its code; both clicks are still counted"

mark=$(log_mark "$PROBE_LOG")
xdotool key b
wait_for_line "$PROBE_LOG" "$mark" "waitkey 66 left-clicks 0"
pass "the next wait ends with the next key"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
pass "closed while waiting, status 0"
