#!/usr/bin/env bash
# A close request ends the program with status 0 from whatever it is doing:
# drawing frames or waiting for a key; the close box and SIGTERM alike.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/probe.sh"
window_test_init "$1" "${2:-}"
xvfb_start

start_probe input
send_close "$PROBE_WINDOW"
expect_closed_cleanly
pass "close box while drawing frames"

start_waiting_probe
send_close "$PROBE_WINDOW"
expect_closed_cleanly
pass "close box while waiting for a key"

start_probe input
kill -TERM "$PROBE_PID"
expect_closed_cleanly
pass "SIGTERM"

[[ -z $(visible_windows ORBITRAID) ]] || fail "a window is still shown"
