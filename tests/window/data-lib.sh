# shellcheck shell=bash
# Shared by the tests that hand the real game hostile data files: a copy of
# the game to break, and the whole course of a refusal (the box, the line on
# stderr, the exit status), each step waited for with a deadline.
# Source it instead of lib.sh:  source "$(dirname "$0")/data-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A refusal needs no reading, so the box comes as soon as the window would;
# these only bound how long a slow, shared machine may take to show it.
BOX_SECONDS=20
EXIT_SECONDS=10

# game_copy NAME: a fresh copy of the game and its data; prints its folder.
game_copy() {
    copy_game "$WINDOW_TEST_TMP/$1"
    echo "$WINDOW_TEST_TMP/$1"
}

# expect_on_stderr LOG REGEX WHAT: the game printed a line matching REGEX.
expect_on_stderr() {
    grep -Eq "$2" "$1" || fail "$3: stderr has no line matching '$2': $(cat "$1")"
}

# expect_box_line GAME FILE WORDS WHAT: the game in folder GAME shows its
# error box and names GAME/FILE on stderr with WORDS; prints the box's id.
expect_box_line() {
    local game=$1 file=$2 words=$3 what=$4 box
    box=$(wait_for_message_box ORBITRAID "$BOX_SECONDS")
    expect_on_stderr "$game/stderr.log" "^orbitraid: cannot use the data file $game/$file: .*$words" "$what"
    screenshot "$box" "$game/box.png"
    echo "$box"
}

# expect_status PID STATUS WHAT: the program ends within the deadline with
# that status.
expect_status() {
    wait_for_exit "$1" "$EXIT_SECONDS"
    [[ $EXIT_STATUS == "$2" ]] || fail "$3: exit status $EXIT_STATUS, expected $2"
}

# wait_for_no_box WHAT: no error box is left on the screen (SDL shows it from
# a process of its own, which must end with the game).
wait_for_no_box() {
    poll_until "$EXIT_SECONDS" "$1: the error box to leave the screen after the game ended" _no_box
}
_no_box() { ! _message_box ORBITRAID; }

# expect_refusal GAME FILE WORDS: runs the game in folder GAME, expects the
# box and the line naming FILE with WORDS, dismisses the box by key and
# expects the bad-data status.
expect_refusal() {
    local game=$1 file=$2 words=$3 started box
    started=$(milliseconds)
    start_program "$game/stderr.log" "$game/orbitraid"
    local pid=$STARTED_PID
    box=$(expect_box_line "$game" "$file" "$words" "$file")
    local shown=$(($(milliseconds) - started))
    press_key_in "$box" Return
    expect_status "$pid" "$EXIT_BAD_DATA" "$file"
    pass "$(basename "$game") $file: box after $shown ms, '$(grep -o "$words.*" "$game/stderr.log" | head -n 1)'," \
        "status $EXIT_STATUS"
}

# wait_for_first_frame [SECONDS]: prints the id of the game's window once it
# shows its first frame (the title's background).
wait_for_first_frame() {
    local window
    window=$(wait_for_window ORBITRAID)
    wait_for_pixel "$window" 5 5 "$BACKGROUND" "${1:-60}"
    echo "$window"
}

# close_game WINDOW PID WHAT: the close box ends the game with status 0.
close_game() {
    send_close "$1"
    expect_status "$2" 0 "$3"
}
