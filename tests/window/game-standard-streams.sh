#!/usr/bin/env bash
# Started with standard streams closed, or with them going to a pipe whose
# reader has gone, the game still shows its usual box for a missing data file
# and ends with the bad-data status: no descriptor of its own (the display's
# connection) takes a standard stream's number, and no write kills it.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start 640x480x24

# What is done to the streams; the streams it is done to.
CASES=(
    "closed|2"
    "closed|1 2"
    "closed|0 1 2"
    "broken-pipe|2"
    "broken-pipe|1 2"
)

# A descriptor for writing into a pipe that nobody reads any more: opened
# both ways first, so that opening it does not wait for a reader, and the
# reading side is closed at once.
open_broken_pipe() {
    local fifo=$WINDOW_TEST_TMP/broken-pipe.$1 keep
    mkfifo "$fifo"
    exec {keep}<>"$fifo"
    exec {BROKEN_PIPE}>"$fifo"
    exec {keep}<&-
}

# start_with_streams HOW "FD..." PROGRAM: starts PROGRAM with those standard
# streams closed or on the broken pipe, the others on the null device.
# SIGPIPE is set back to its default, as in a terminal, whatever the test
# runner left it at.
start_with_streams() {
    local how=$1 streams=$2 program=$3 fd
    local -a redirections=()
    for fd in $streams; do
        case $how in
            closed) redirections+=("exec $fd<&-;") ;;
            broken-pipe) redirections+=("exec $fd>&$BROKEN_PIPE;") ;;
        esac
    done
    # shellcheck disable=SC2016 # expanded by the inner shell
    env --default-signal=PIPE bash -c "exec </dev/null >/dev/null 2>/dev/null; ${redirections[*]} exec \"\$0\"" \
        "$program" &
    STARTED_PID=$!
    WINDOW_TEST_PIDS+=("$STARTED_PID")
}

for entry in "${CASES[@]}"; do
    how=${entry%%|*}
    streams=${entry#*|}
    game=$(game_copy "$how-${streams// /}")
    rm "$game/t3.png"
    [[ $how == broken-pipe ]] && open_broken_pipe "${streams// /}"
    start_with_streams "$how" "$streams" "$game/orbitraid"
    pid=$STARTED_PID
    [[ $how == broken-pipe ]] && exec {BROKEN_PIPE}>&-
    box=$(wait_for_message_box ORBITRAID "$BOX_SECONDS")
    press_key_in "$box" Return
    expect_status "$pid" "$EXIT_BAD_DATA" "$how $streams"
    pass "standard streams $streams $how: the box, then status $EXIT_STATUS"
done

# With only standard output closed, the line about the file still goes to
# standard error, not into whatever took descriptor 1.
game=$(game_copy stdout-closed)
rm "$game/t3.png"
"$game/orbitraid" >&- 2>"$game/stderr.log" &
pid=$!
WINDOW_TEST_PIDS+=("$pid")
box=$(expect_box_line "$game" t3.png "No such file" "stdout closed")
press_key_in "$box" Return
expect_status "$pid" "$EXIT_BAD_DATA" "stdout closed"
pass "standard output closed: the line on standard error, the box, status $EXIT_STATUS"
