# shellcheck shell=bash
# Starting the window probe for the platform's real-window tests. Sourced after
# lib.sh; the probe prints what it sees, one fact per line (see WindowProbe.cpp).

# The probe's background colour, as the X server reports it.
PROBE_BACKGROUND="64 128 192"

# start_probe MODE [ARGUMENT]: starts the probe on the test display and waits
# for its first drawn frame. Sets PROBE_PID, PROBE_LOG and PROBE_WINDOW.
start_probe() {
    PROBE_LOG=$WINDOW_TEST_TMP/probe-$1.log
    start_program "$PROBE_LOG" "$BUILD_DIR/orbitraid-window-probe" "$@"
    PROBE_PID=$STARTED_PID
    PROBE_WINDOW=$(wait_for_window ORBITRAID)
    wait_for_pixel "$PROBE_WINDOW" 160 120 "$PROBE_BACKGROUND"
    wait_for_line "$PROBE_LOG" 0 ready
}

# expect_closed_cleanly: the probe has been asked to close; it must say so
# and end with status 0.
expect_closed_cleanly() {
    wait_for_exit "$PROBE_PID" 10
    [[ $EXIT_STATUS == 0 ]] || fail "the probe ended with status $EXIT_STATUS: $(tail -n 5 "$PROBE_LOG")"
    [[ $(tail -n 1 "$PROBE_LOG") == closed ]] || fail "the probe did not report the close request"
}

# start_waiting_probe: the probe in WaitForKey, with nothing typed before. It
# enters the wait right after it prints "waiting"; a close request that comes
# before it is inside ends it the same way, with status 0.
start_waiting_probe() {
    start_probe wait "$WINDOW_TEST_TMP/gate"
    touch "$WINDOW_TEST_TMP/gate"
    wait_for_line "$PROBE_LOG" 0 waiting
}

# probe_sync: returns once the probe has handled everything sent to it so
# far. X hands a program its events in the order they happened and the probe
# handles them in that order, so once it reports a pointer move made now,
# whatever was typed or clicked before has been counted and printed. (Only
# for the probe's input mode, with the pointer over its window.)
PROBE_SYNCS=0
probe_sync() {
    local mark x
    PROBE_SYNCS=$((PROBE_SYNCS + 1))
    x=$((PROBE_SYNCS % 2 + 1))  # never where the last sync left the pointer
    mark=$(log_mark "$PROBE_LOG")
    xdotool mousemove --window "$PROBE_WINDOW" "$x" 1
    wait_for_line "$PROBE_LOG" "$mark" "pointer $x 1"
}

