# Shared by the end-to-end scripts: the real game, seeded, on a private X
# display, played and judged by the helpers. Builds on the real-window library
# (display, windows, pixels, closing); source it from bash:
#
#   source "$(dirname "$0")/e2e-lib.sh"
#   e2e_init "$BUILD_DIR" "$TIME_LIMIT" title  # screenshots go to BUILD_DIR/e2e-shots/title
#   start_game 7                               # orbitraid-seeded 7
#   drive wait title 10 text title "ORBITRAID - Push Return to start"
#
# The scripts only say what to do and what to expect:
#   orbitraid-e2e-forecast  what the seeded match holds (the game's own code,
#                           without a window): the oil, the computer's plan
#   orbitraid-e2e-drive     plays in the window: waits for what should show,
#                           turns the globe, points, fires, follows a rocket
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
# Of the window's dark blue beside the globe, as the X server reports it.
BACKGROUND="0 0 51"

# e2e_init BUILD_DIR TIME_LIMIT NAME: checks the tools, empties this test's
# screenshot folder and starts the display.
e2e_init() {
    window_test_init "$1" "$2"
    local tool
    for tool in orbitraid-seeded orbitraid-e2e-drive orbitraid-e2e-shot orbitraid-e2e-forecast; do
        [[ -x $BUILD_DIR/$tool ]] || fail "$tool is not built in $BUILD_DIR"
    done
    SHOTS_DIR=$BUILD_DIR/e2e-shots/$3
    rm -rf "$SHOTS_DIR"
    mkdir -p "$SHOTS_DIR"
    xvfb_start
}

# start_game SEED: the seeded game from the build folder, shown and drawing
# its title.
start_game() {
    GAME_SEED=$1
    GAME_LOG=$WINDOW_TEST_TMP/game.log
    start_program "$GAME_LOG" "$BUILD_DIR/orbitraid-seeded" "$GAME_SEED"
    GAME_PID=$STARTED_PID
    GAME_WINDOW=$(wait_for_window ORBITRAID)
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 30
    xdotool windowfocus --sync "$GAME_WINDOW"
    start_frame_counter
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

# by_frame FRAME COMMAND...: a driver command whose waits give up once the
# game has shown FRAME frames (as counted since start_game), or when the
# script's time is up: for what the game does after so many frames, however
# fast the machine runs it. The deadline goes last, or after "wait NAME".
by_frame() {
    local frame=$1 command=$2 seconds
    seconds=$(within 1000000 "$command by frame $frame")
    shift 2
    if [[ $command == wait ]]; then
        local name=$1
        shift
        "$BUILD_DIR/orbitraid-e2e-drive" "$GAME_WINDOW" "$SHOTS_DIR" by-frame "$FRAMES_FILE" "$frame" \
            wait "$name" "$seconds" "$@"
    else
        "$BUILD_DIR/orbitraid-e2e-drive" "$GAME_WINDOW" "$SHOTS_DIR" by-frame "$FRAMES_FILE" "$frame" \
            "$command" "$@" "$seconds"
    fi
}

# within_frames FRAMES COMMAND...: by_frame, FRAMES frames from now.
within_frames() {
    local frame=$(($(frames_now) + $1))
    shift
    by_frame "$frame" "$@"
}

# step SECONDS COMMAND ARGS...: a driver command with its deadline last.
step() {
    local seconds
    seconds=$(within "$1" "$2 $3")
    shift
    drive "$@" "$seconds"
}

# point_at COL ROW: moves the pointer onto the tile (steered by the pick
# line); leaves its place in POINTER_X, POINTER_Y.
point_at() {
    local xy
    xy=$(step 20 point "$1" "$2")
    read -r POINTER_X POINTER_Y <<<"$xy"
}

# select_tile COL ROW: turns the tile into view, points at it and clicks;
# the selection frame must move there.
select_tile() {
    step 20 face "$1" "$2" >/dev/null
    point_at "$1" "$2"
    step 5 click "$POINTER_X" "$POINTER_Y" >/dev/null
    wait_for "selected-$1-$2" 5 frame-near "$POINTER_X" "$POINTER_Y" >/dev/null
}

# forecast ACTION...: what the game's own code says the seeded match does
# (see orbitraid-e2e-forecast).
forecast() { "$BUILD_DIR/orbitraid-e2e-forecast" "$GAME_SEED" "$@"; }

# take NAME: keeps what the window shows now as NN-NAME.png; SHOT names it.
take() { SHOT=$(drive shot "$1"); }

shot_tool() { "$BUILD_DIR/orbitraid-e2e-shot" "$@"; }

# press KEY: one press and release of a key, as typed.
press() { xdotool key "$1"; }

# scaled_copy SHOT OUT: the picture at twice its size, each pixel a 2 x 2
# block, so that the small window is readable in a document.
scaled_copy() { convert "$1" -filter point -resize 200% "$2"; }

# last_shot: the screenshot kept last.
last_shot() { find "$SHOTS_DIR" -name '[0-9][0-9]-*.png' | sort | tail -n 1; }
