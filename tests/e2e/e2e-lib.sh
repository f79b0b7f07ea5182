# shellcheck shell=bash
# The end-to-end steps for the scripts that play the game where the C++
# scenarios (scenarios/) cannot start it themselves: installed from its
# package (tests/package), under Wine (tests/wine), with its sound recorded
# (tests/window/game-sound.sh). Builds on the real-window library (display,
# windows, pixels, closing); source it from bash:
#
#   source "$(dirname "$0")/../e2e/e2e-lib.sh"
#   e2e_init "$BUILD_DIR" "$TIME_LIMIT" wine  # screenshots go to BUILD_DIR/e2e-shots/wine
#   show_game "$GAME" ...
#   wait_for title 10 text title "ORBITRAID - Push Return to start"
#
# The scripts only say what to do and what to expect:
#   orbitraid-e2e-drive     the driver (helpers/Driver.h) from the command
#                           line: waits for what should show, turns the globe,
#                           points, holds keys
#   orbitraid-e2e-shot      questions about a kept screenshot file
# Nothing is compared byte for byte.

# shellcheck disable=SC2034 # for the scripts that source this
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

GAME_PID=
GAME_WINDOW=
GAME_LOG=
GAME_SEED=
SHOTS_DIR=
FRAMES_FILE=

TITLE_TEXT="ORBITRAID - Push Return to start"
# The part of the window between the top and bottom text lines, where tiles
# are counted: "x0 y0 x1 y1".
PLAY_AREA="0 28 320 222"

# e2e_init BUILD_DIR TIME_LIMIT NAME: checks the tools, empties this test's
# screenshot folder and starts the display. An empty TIME_LIMIT is none.
e2e_init() {
    window_test_init "$1" "$2"
    need_built orbitraid-e2e-drive orbitraid-e2e-shot
    SHOTS_DIR=$BUILD_DIR/e2e-shots/$3
    rm -rf "$SHOTS_DIR"
    mkdir -p "$SHOTS_DIR"
    xvfb_start
}

# show_game COMMAND...: starts the game with its output in GAME_LOG, leaves
# its pid in GAME_PID and its window in GAME_WINDOW, and waits for the first
# drawn frame.
show_game() {
    GAME_LOG=$WINDOW_TEST_TMP/game.log
    start_program "$GAME_LOG" "$@"
    GAME_PID=$STARTED_PID
    GAME_WINDOW=$(wait_for_window ORBITRAID)
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 30
}

# start_frame_counter: counts from now on the frames the game shows (a
# background helper, stopped with the rest); frames_now prints the count.
# Game time is counted in frames, so this is the game's clock as seen from
# outside, however fast or slow the machine runs it.
start_frame_counter() {
    FRAMES_FILE=$WINDOW_TEST_TMP/frames
    start_program "$WINDOW_TEST_TMP/frame-counter.log" "$BUILD_DIR/orbitraid-e2e-drive" "$GAME_WINDOW" "$SHOTS_DIR" \
        count-frames "$FRAMES_FILE"
}
frames_now() { cat "$FRAMES_FILE" 2>/dev/null || echo 0; }

# expect_background SHOT: the dark blue at the window's corners and beside
# the globe's middle.
expect_background() {
    local place colour
    for place in "2 2" "317 2" "2 237" "317 237" "2 120" "317 120"; do
        # shellcheck disable=SC2086
        colour=$(shot_tool pixel "$1" $place)
        [[ $colour == "$BACKGROUND" ]] ||
            fail "the background at ($place) is '$colour', not the dark blue '$BACKGROUND' (in $1)"
    done
}

# expect_title_screen: the title line over the dark blue background.
expect_title_screen() {
    wait_for title 10 text title "$TITLE_TEXT" >/dev/null
    SHOT=$(last_shot)
    expect_background "$SHOT"
}

# start_match: Return on the title screen; a fresh match's text lines appear.
start_match() {
    press Return
    wait_for play-starts 10 text population "Population: 4800/4800" >/dev/null
    SHOT=$(last_shot)
    local capital
    capital=$(shot_tool text "$SHOT" capital)
    [[ $capital == 'Capital: 4000$' ]] || fail "at the start of a match the capital line reads '$capital' (in $SHOT)"
}

# Turning by an arrow's two degrees a frame changes thousands of pixels of the
# play area; a globe standing still changes none, or the few of a building
# the computer puts up in view.
TURNED=2000
STILL=400
# Frames between two pictures compared: with an arrow held, at least eight
# of them turn the globe (the first two may have read the keyboard before).
APART=10

# globe_change_over NAME: how many pixels of the play area differ visibly
# over APART frames from now; the two pictures are kept as NAME-a and NAME-b
# and named in FRAME_A and FRAME_B, the count left in CHANGED.
globe_change_over() {
    take "$1-a"
    FRAME_A=$SHOT
    step 5 frames "$APART" >/dev/null
    take "$1-b"
    FRAME_B=$SHOT
    # shellcheck disable=SC2086
    CHANGED=$(shot_tool diff "$FRAME_A" "$FRAME_B" $PLAY_AREA)
}

# expect_globe_still NAME WHY: over some frames the globe does not turn.
expect_globe_still() {
    globe_change_over "$1"
    ((CHANGED < STILL)) || fail "$2: the globe turns, $CHANGED pixels changed from $FRAME_A to $FRAME_B"
}

# expect_globe_turning NAME WHY: over some frames the globe turns.
expect_globe_turning() {
    globe_change_over "$1"
    ((CHANGED >= TURNED)) || fail "$2: the globe does not turn, only $CHANGED pixels changed from $FRAME_A to $FRAME_B"
}

# close_game HOW: sends the close box's message; the game must end at once
# with status 0 and take its window with it.
close_game() {
    send_close "$GAME_WINDOW"
    wait_for_exit "$GAME_PID" 10
    [[ $EXIT_STATUS == 0 ]] || fail "closed $1, the game ended with status $EXIT_STATUS: $(tail -n 5 "$GAME_LOG")"
    [[ -z $(visible_windows ORBITRAID) ]] || fail "closed $1, the game's window is still shown"
    pass "the close box $1 ends the game with status 0"
}

# drive COMMAND...: one step of play by orbitraid-e2e-drive; see its usage.
# Commands that wait take their deadline in seconds after the command's own
# arguments, except "wait NAME SECONDS ..."; either way the deadline is cut to
# what is left of the script's time limit.
drive() {
    "$BUILD_DIR/orbitraid-e2e-drive" "$GAME_WINDOW" "$SHOTS_DIR" "$@"
}

# wait_for NAME SECONDS CONDITION...: screenshots until the condition holds;
# the one that showed it is kept as NN-NAME.png. Prints what it saw.
wait_for() {
    local name=$1 seconds
    seconds=$(within "$2" "$name")
    shift 2
    drive wait "$name" "$seconds" "$@"
}

# step SECONDS COMMAND ARGS...: a driver command with its deadline last.
step() {
    local seconds
    seconds=$(within "$1" "$2 $3")
    shift
    drive "$@" "$seconds"
}

# take NAME: keeps what the window shows now as NN-NAME.png; SHOT names it.
take() { SHOT=$(drive shot "$1"); }

shot_tool() { "$BUILD_DIR/orbitraid-e2e-shot" "$@"; }

# press KEY: one press and release of a key, as typed.
press() { xdotool key "$1"; }

# last_shot: the screenshot kept last.
last_shot() { find "$SHOTS_DIR" -name '[0-9][0-9]-*.png' | sort | tail -n 1; }
