# Shared by the end-to-end scripts: the real game on a private X display,
# played with xdotool, each step judged on a screenshot. Builds on the
# real-window library (display, windows, pixels, closing); source it from bash:
#
#   source "$(dirname "$0")/e2e-lib.sh"
#   e2e_init "$BUILD_DIR" title     # screenshots go to BUILD_DIR/e2e-shots/title
#   start_game
#   take first-frame                # SHOT is now .../01-first-frame.png
#   [[ $(read_text "$BAND_TITLE") == "..." ]] || fail "..."
#
# Screenshots are judged by orbitraid-e2e-shot: HUD text read back with the
# game's font, pixels sorted by the texture they were drawn from, the globe's
# extent. Nothing is compared byte for byte.

# shellcheck disable=SC2034 # the bands and areas are for the scripts that source this
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

GAME_PID=
GAME_WINDOW=
GAME_LOG=
SHOTS_DIR=
SHOT=
SHOT_NUMBER=0
SEEN=

# The HUD lines as "x y cells [exact rows]". The population and capital lines
# overlap by 4 rows; there each reader only requires its own glyphs' ink.
BAND_TITLE="30 110 32"
BAND_RESULT="120 110 6"
BAND_POPULATION="0 0 30 0 11"
BAND_CAPITAL="0 12 30 4 15"
BAND_PICK="270 0 6"
BAND_STATUS="0 222 40"
# The part of the window between the top and bottom text lines, where tiles
# are counted: "x0 y0 x1 y1".
PLAY_AREA="0 28 320 222"
# Of the window's dark blue beside the globe, as the X server reports it.
BACKGROUND="0 0 51"

# e2e_init BUILD_DIR NAME: checks the tools, empties this test's screenshot
# folder and starts the display.
e2e_init() {
    window_test_init "$1"
    [[ -x $BUILD_DIR/orbitraid-e2e-shot ]] || fail "orbitraid-e2e-shot is not built in $BUILD_DIR"
    [[ -x $BUILD_DIR/orbitraid ]] || fail "orbitraid is not built in $BUILD_DIR"
    SHOTS_DIR=$BUILD_DIR/e2e-shots/$2
    rm -rf "$SHOTS_DIR"
    mkdir -p "$SHOTS_DIR"
    xvfb_start
}

# start_game: the game from the build folder, shown and drawing its title.
start_game() {
    GAME_LOG=$WINDOW_TEST_TMP/game-$SHOT_NUMBER.log
    start_program "$GAME_LOG" "$BUILD_DIR/orbitraid"
    GAME_PID=$STARTED_PID
    GAME_WINDOW=$(wait_for_window ORBITRAID)
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 30
    xdotool windowfocus --sync "$GAME_WINDOW"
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

shot_tool() { "$BUILD_DIR/orbitraid-e2e-shot" "$@"; }

# take NAME: a screenshot kept as NN-NAME.png; SHOT names it.
take() {
    SHOT_NUMBER=$((SHOT_NUMBER + 1))
    SHOT=$(printf '%s/%02d-%s.png' "$SHOTS_DIR" "$SHOT_NUMBER" "$1")
    screenshot "$GAME_WINDOW" "$SHOT"
}

# snap: a screenshot for polling, replaced by the next one; keep NAME files
# the one that showed what was waited for.
snap() {
    SHOT=$SHOTS_DIR/latest.png
    screenshot "$GAME_WINDOW" "$SHOT"
}

keep() {
    SHOT_NUMBER=$((SHOT_NUMBER + 1))
    local kept
    kept=$(printf '%s/%02d-%s.png' "$SHOTS_DIR" "$SHOT_NUMBER" "$1")
    cp "$SHOT" "$kept"
    SHOT=$kept
}

# wait_until NAME SECONDS CONDITION...: takes screenshots until CONDITION
# (a command that looks at $SHOT and may leave what it saw in SEEN) succeeds,
# and keeps that screenshot as NN-NAME.png.
wait_until() {
    local name=$1 deadline=$((SECONDS + $2))
    shift 2
    SEEN=
    while :; do
        snap
        if "$@"; then
            keep "$name"
            return 0
        fi
        ((SECONDS < deadline)) || break
        sleep 0.05
    done
    keep "$name-timeout"
    fail "$name: not seen within the time allowed; last seen: '$SEEN' in $SHOT"
}

# read_text BAND [SHOT]: the HUD text in that band.
# shellcheck disable=SC2086
read_text() { shot_tool text "${2:-$SHOT}" $1; }

# shellcheck disable=SC2086
ink_in() { shot_tool ink "${2:-$SHOT}" $1; }

# Conditions for wait_until.
text_is() {
    SEEN=$(read_text "$1")
    [[ $SEEN == "$2" ]]
}
text_matches() {
    SEEN=$(read_text "$1")
    [[ $SEEN =~ ^$2$ ]]
}

# expect_text BAND EXPECTED WHAT: the band of the current shot reads exactly that.
expect_text() {
    local seen
    seen=$(read_text "$1")
    [[ $seen == "$2" ]] || fail "$3 reads '$seen', expected '$2' (in $SHOT)"
}

# centroid CLASS [X0 Y0 X1 Y1]: "N X Y", how many pixels of the class the
# current shot has in the block (the play area by default) and their mean.
# shellcheck disable=SC2086
centroid() { shot_tool centroid "$SHOT" "$1" ${2:-$PLAY_AREA}; }

# shellcheck disable=SC2086
count_of() { shot_tool count "$SHOT" "$1" ${2:-$PLAY_AREA}; }

# count_near CLASS X Y HALF: pixels of the class in the square of side
# 2 HALF + 1 around (X, Y) in the current shot.
count_near() { shot_tool count "$SHOT" "$1" $(($2 - $4)) $(($3 - $4)) $(($2 + $4 + 1)) $(($3 + $4 + 1)); }

# frame_near X Y: whether the selection frame stands within 8 pixels of
# (X, Y) in the current shot (the frame's middle is the selected tile's
# middle); leaves its middle in MARKER_X, MARKER_Y. Near the poles the frame
# is squeezed to a few pixels.
frame_near() {
    local n
    read -r n MARKER_X MARKER_Y < <(centroid marker "$(($1 - 12)) $(($2 - 12)) $(($1 + 13)) $(($2 + 13))")
    SEEN="$n frame pixels around ($MARKER_X, $MARKER_Y)"
    ((n >= 3 && MARKER_X - $1 <= 8 && $1 - MARKER_X <= 8 && MARKER_Y - $2 <= 8 && $2 - MARKER_Y <= 8))
}

# tile_at X Y: the class most pixels around (X, Y) have in the current shot.
tile_at() { shot_tool tile "$SHOT" "$1" "$2" 2 | cut -d' ' -f1; }

# radius_now: the globe's radius along the middle row of the current shot.
radius_now() {
    local left right top bottom
    read -r left right top bottom < <(shot_tool extent "$SHOT")
    echo $(((right - left + 1) / 2))
}

# hold KEY SECONDS: keeps a key down for a while, as a person turning the
# globe does (the game turns it in every frame the key is down).
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# face CLASS: turns the globe with the arrows until the tiles of that class
# stand in the middle of the picture, first across and then up or down, so
# that none of them lies small and slanted near the rim. Leaves their
# centroid in FACED_X, FACED_Y.
face() {
    local class=$1 tries n x y
    for ((tries = 0; tries < 40; tries++)); do
        snap
        read -r n x y < <(centroid "$class")
        if ((n < 400)); then
            hold Right 0.3 # out of sight: keep turning until it comes round
        elif ((x < 135 || x > 185)); then
            hold "$( ((x < 160)) && echo Right || echo Left)" "$(turn_time $((x - 160)))"
        elif ((y < 95 || y > 145)); then
            hold "$( ((y < 120)) && echo Down || echo Up)" "$(turn_time $((y - 120)))"
        else
            FACED_X=$x FACED_Y=$y
            return 0
        fi
    done
    fail "could not turn the $class tiles into the middle of the picture (last: $n pixels at $x, $y)"
}

# turn_time OFFSET: how long to hold an arrow to move the middle of the
# picture by OFFSET pixels: about two pixels per degree there, two degrees
# per frame.
turn_time() {
    local offset=${1#-}
    printf '0.%03d' $((offset * 1000 / 240 + 30))
}

# pick_at X Y: moves the pointer there and prints the pick line once it has
# settled (the same on two screenshots a few frames apart).
pick_at() {
    xdotool mousemove --window "$GAME_WINDOW" "$1" "$2"
    local previous=none current tries
    for ((tries = 0; tries < 40; tries++)); do
        sleep 0.05
        snap
        current=$(read_text "$BAND_PICK")
        if [[ $current == "$previous" ]]; then
            echo "$current"
            return 0
        fi
        previous=$current
    done
    fail "the pick line does not settle after moving the pointer to $1, $2 (last '$current')"
}

# point_at_tile COL ROW: moves the pointer over that tile, steering by the
# pick line as a person reading it would. Leaves the pointer's place in
# POINTER_X, POINTER_Y.
point_at_tile() {
    local col=$1 row=$2 x=${POINTER_X:-160} y=${POINTER_Y:-120} seen c r dc dr
    local gain_x=8 gain_y=8 last_dc=0 last_dr=0 step
    for ((step = 0; step < 40; step++)); do
        seen=$(pick_at "$x" "$y")
        if [[ $seen =~ ^([0-9]+)/([0-9]+)$ ]]; then
            c=${BASH_REMATCH[1]} r=${BASH_REMATCH[2]}
            if ((c == col && r == row)); then
                POINTER_X=$x POINTER_Y=$y
                return 0
            fi
            dc=$(((col - c + 96) % 64 - 32)) dr=$((row - r))
            # Smaller steps once the pointer has overshot: tiles are narrower
            # towards the rim.
            ((dc * last_dc < 0 && gain_x > 1)) && gain_x=$((gain_x / 2))
            ((dr * last_dr < 0 && gain_y > 1)) && gain_y=$((gain_y / 2))
            last_dc=$dc last_dr=$dr
            x=$((x + $(clamp $((dc * gain_x)) 40))) y=$((y + $(clamp $((dr * gain_y)) 40)))
        else
            # On a cell's edge, or beside the globe: a little towards the middle.
            x=$((x + (x < 160 ? 3 : -3))) y=$((y + (y < 120 ? 3 : -3)))
        fi
    done
    fail "could not point at tile $col/$row (the pick line read '$seen' at $x, $y)"
}

# clamp VALUE LIMIT: VALUE limited to -LIMIT..LIMIT.
clamp() {
    local value=$1 limit=$2
    ((value > limit)) && value=$limit
    ((value < -limit)) && value=-$limit
    echo "$value"
}

# click_tile COL ROW: points at the tile and selects it with a left click.
click_tile() {
    point_at_tile "$1" "$2"
    xdotool click 1
}

# select_low_tile: clicks a tile low on the globe. The result word is drawn
# over the last picture of play, in its middle; with the selection marker
# moved out from under it, the word reads cleanly. Not on the middle column:
# when a longitude line faces the viewer it runs exactly along x = 160, and a
# pointer on a cell's edge picks nothing.
select_low_tile() {
    xdotool mousemove --window "$GAME_WINDOW" 164 200
    sleep 0.1 # a frame or more, so the click is picked where the pointer now is
    xdotool click 1
    sleep 0.1
}

# press KEY: one press and release of a key, as typed.
press() { xdotool key "$1"; }

# scaled_copy SHOT OUT: the picture at twice its size, each pixel a 2 x 2
# block, so that the small window is readable in a document.
scaled_copy() { convert "$1" -filter point -resize 200% "$2"; }
