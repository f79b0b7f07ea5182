#!/usr/bin/env bash
# While the error box is up, SIGINT and SIGTERM end the game at once, as the
# box's close button does, with the bad-data status; the box goes with it.
# The game is started with SIGINT at its default, as from a terminal: a job
# a script starts in the background inherits it ignored, and keeps it so.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start

for how in TERM INT close; do
    game=$(game_copy "$how")
    rm "$game/t3.png"
    start_program "$game/stderr.log" env --default-signal=INT "$game/orbitraid"
    pid=$STARTED_PID
    box=$(expect_box_line "$game" t3.png "No such file" "$how")
    case $how in
        close) send_close "$box" ;;
        *) kill -"$how" "$pid" ;;
    esac
    expect_status "$pid" "$EXIT_BAD_DATA" "$how"
    wait_for_no_box "$how"
    pass "$how while the box is up: status $EXIT_STATUS, the box is gone"
done
