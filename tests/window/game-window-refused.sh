#!/usr/bin/env bash
# A window the game cannot have is reported as such, in the box and on
# standard error, with the no-window status: under a limit on its address
# space too tight for the window's GL driver (which would crash in it, or
# have the display refuse its context and Xlib end the game with the
# bad-data status), and on a display that refuses the OpenGL context. Under
# a limit the driver can live with, the game plays.
source "$(dirname "$0")/data-lib.sh"
window_test_init "$1" "${2:-}"
xvfb_start 640x480x24
EXIT_NO_WINDOW=2

# The address-space limit in MiB ("-" for none), the environment, the words
# the line on stderr must hold.
CASES=(
    "100 -|too little memory for the window: the process may use 100 MiB"
    "200 -|too little memory for the window: the process may use 200 MiB"
    "400 -|too little memory for the window: the process may use 400 MiB"
    "- LIBGL_ALWAYS_INDIRECT=1|cannot (create the OpenGL context|open the window with OpenGL): .*BadValue"
)

# start_limited LOG MIB VARIABLE PROGRAM: PROGRAM under that address-space
# limit (or none) with VARIABLE set (or nothing), output in LOG.
start_limited() {
    local log=$1 mib=$2 variable=$3 program=$4 limit=unlimited
    [[ $mib == - ]] || limit=$((mib * 1024))
    [[ $variable == - ]] && variable=ORBITRAID_TEST_NOTHING=
    # shellcheck disable=SC2016 # expanded by the inner shell
    start_program "$log" env "$variable" bash -c 'ulimit -v "$1" && exec "$2"' limit "$limit" "$program"
}

for entry in "${CASES[@]}"; do
    read -r mib variable <<<"${entry%%|*}"
    words=${entry#*|}
    game=$(game_copy "limit-$mib-${variable%%=*}")
    start_limited "$game/stderr.log" "$mib" "$variable" "$game/orbitraid"
    pid=$STARTED_PID
    box=$(wait_for_message_box ORBITRAID "$BOX_SECONDS")
    press_key_in "$box" Return
    expect_status "$pid" "$EXIT_NO_WINDOW" "limit $mib, $variable"
    expect_on_stderr "$game/stderr.log" "^orbitraid: .*$words" "limit $mib, $variable"
    pass "limit $mib MiB, $variable: the box, '$(grep -Eo "$words.*" "$game/stderr.log" | head -c 120)', status $EXIT_STATUS"
done

# A gigabyte is enough for the window and the game's textures.
game=$(game_copy limit-1024)
start_limited "$game/stderr.log" 1024 - "$game/orbitraid"
pid=$STARTED_PID
window=$(wait_for_first_frame 60)
close_game "$window" "$pid" "limit 1024"
pass "limit 1024 MiB: the first frame, then the close box ends the game with status $EXIT_STATUS"
