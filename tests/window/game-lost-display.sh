#!/usr/bin/env bash
# When the display goes away under the running game, it says so in one line
# and ends with its own status, not the bad-data one.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start
display_server=$(jobs -p | head -n 1)  # xvfb_start's server, this shell's only job so far
EXIT_DISPLAY_LOST=4

game=$(game_copy lost)
start_program "$game/stderr.log" "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_window ORBITRAID)
wait_for_pixel "$window" 5 5 "$BACKGROUND"
kill -KILL "$display_server"
expect_status "$pid" "$EXIT_DISPLAY_LOST" "display lost"
expect_on_stderr "$game/stderr.log" "^orbitraid: lost the connection to the display" "display lost"
pass "status $EXIT_STATUS and: $(cat "$game/stderr.log")"
