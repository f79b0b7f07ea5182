#!/usr/bin/env bash
# WaitForKey: a key still waiting to be taken when the wait begins ends it,
# clicks neither end it nor are forgotten, and a key pressed while waiting
# ends it with its code.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start
gate=$WINDOW_TEST_TMP/gate
start_probe wait "$gate"

# Typed while the probe takes no messages: they still wait when the wait begins.
xdotool key a click 1
touch "$gate"
wait_for_line "$PROBE_LOG" 0 waiting
wait_for_line "$PROBE_LOG" 0 "waitkey 65 left-clicks 1"
pass "a key typed before the wait and not yet taken ends it; the click is kept"

mark=$(log_mark "$PROBE_LOG")
xdotool click 1
# Had the click ended the wait, a line for it would come before the one for
# Return.
xdotool key Return
wait_for_line "$PROBE_LOG" "$mark" "waitkey .*"
first=$(lines_after "$PROBE_LOG" "$mark" | grep -m 1 '^waitkey')
[[ $first == "waitkey 13 left-clicks 1" ]] ||
    fail "the second wait ended with '$first', not with Return and the click still counted"
pass "a click does not end the wait"
pass "a key ends the wait with its code; the click is still counted"

mark=$(log_mark "$PROBE_LOG")
xdotool key b
wait_for_line "$PROBE_LOG" "$mark" "waitkey 66 left-clicks 0"
pass "the next wait ends with the next key"

send_close "$PROBE_WINDOW"
expect_closed_cleanly
pass "closed while waiting, status 0"
