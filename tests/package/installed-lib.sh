# Shared by the tests of the installed game: the game started through its
# command, and what a window manager tells about its windows. Builds on the
# end-to-end library (display, screenshots, reading the HUD). Source it
# from bash:
#
#   source "$(dirname "$0")/installed-lib.sh"
#   e2e_init "$BUILD_DIR" installed
#   start_installed_game "$COMMAND_DIR"

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

# A point on the globe and one beside it, in window pixels: the pick line
# reads a tile at the first and -1/-1 at the second. Off the middle column,
# which can run along a cell's edge, where nothing is picked.
POINT_ON_GLOBE="150 110"
POINT_OFF_GLOBE="10 120"
NO_PICK="-1/-1"

# program_window NAME [SECONDS]: the id of the newest visible window whose
# title is NAME, framed by a window manager or not: read from the whole
# window tree, as a window manager puts the program's window one level down,
# into its frame.
program_window() {
    local name=$1 deadline=$((SECONDS + ${2:-20})) id
    while ((SECONDS < deadline)); do
        for id in $(xwininfo -root -tree | awk -v want="\"$name\":" '$2 == want {print $1}' | tac); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    fail "no window named '$name' appeared"
}

# start_installed_game COMMAND_DIR: types "orbitraid" in a folder that has
# nothing to do with the game, with COMMAND_DIR first on the PATH; waits for
# the first drawn frame. The process must be the executable the command
# leads to, working in that executable's folder, where its data is.
start_installed_game() {
    local command_dir real
    command_dir=$(cd "$1" && pwd)
    real=$(readlink -f "$command_dir/orbitraid")
    mkdir -p "$WINDOW_TEST_TMP/elsewhere"
    GAME_LOG=$WINDOW_TEST_TMP/game-$SHOT_NUMBER.log
    cd "$WINDOW_TEST_TMP/elsewhere"
    start_program "$GAME_LOG" env PATH="$command_dir:$PATH" orbitraid
    cd - >/dev/null
    GAME_PID=$STARTED_PID
    GAME_WINDOW=$(program_window ORBITRAID)
    wait_for_pixel "$GAME_WINDOW" 2 120 "$BACKGROUND" 30
    [[ $(readlink "/proc/$GAME_PID/exe") == "$real" ]] ||
        fail "the command started $(readlink "/proc/$GAME_PID/exe"), not $real"
    [[ $(readlink "/proc/$GAME_PID/cwd") == "$(dirname "$real")" ]] ||
        fail "the game works in $(readlink "/proc/$GAME_PID/cwd"), not beside its executable in $(dirname "$real")"
}

# expect_title_screen: the dark blue background and the title line.
expect_title_screen() {
    wait_until title 10 text_is "$BAND_TITLE" "ORBITRAID - Push Return to start"
    local colour
    colour=$(shot_tool pixel "$SHOT" 2 120)
    [[ $colour == "$BACKGROUND" ]] || fail "the background at (2, 120) is '$colour', not '$BACKGROUND' (in $SHOT)"
}

# start_match: Return on the title screen; the play screen's lines appear.
start_match() {
    press Return
    wait_until play-starts 10 text_is "$BAND_CAPITAL" "Capital: 4000$"
}

# globe_changes SHOT1 SHOT2: how many pixels of the play area differ visibly.
# shellcheck disable=SC2086
globe_changes() { shot_tool diff "$1" "$2" $PLAY_AREA; }

# Turning by an arrow's two degrees a frame changes thousands of pixels; a
# globe standing still changes none, or the few of a building the computer
# puts up in view.
TURNED=2000
STILL=400

# two_frames_apart NAME: screenshots of two different frames of the game,
# left in FRAME_A and FRAME_B. The pointer moves onto the globe and the
# first is taken once the pick line shows a tile; it moves off and the
# second is taken once the pick line shows none, which a later frame drew.
# Pointer motion reaches a window whether it has the focus or not.
two_frames_apart() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$GAME_WINDOW" $POINT_ON_GLOBE
    picked_a_tile() {
        SEEN=$(read_text "$BAND_PICK")
        [[ $SEEN =~ ^[0-9]+/[0-9]+$ ]]
    }
    wait_until "$1-a" 10 picked_a_tile
    FRAME_A=$SHOT
    # shellcheck disable=SC2086
    xdotool mousemove --window "$GAME_WINDOW" $POINT_OFF_GLOBE
    wait_until "$1-b" 10 text_is "$BAND_PICK" "$NO_PICK"
    FRAME_B=$SHOT
}

# expect_globe_still NAME WHY: across two frames the globe did not turn.
expect_globe_still() {
    local changed
    two_frames_apart "$1"
    changed=$(globe_changes "$FRAME_A" "$FRAME_B")
    ((changed < STILL)) || fail "$2: the globe still turns, $changed pixels changed from $FRAME_A to $FRAME_B"
}

# wait_globe_turning NAME: waits until the globe has turned away from how it
# stood at the start of the wait.
wait_globe_turning() {
    local before
    take "$1-before"
    before=$SHOT
    turned() {
        SEEN="$(globe_changes "$before" "$SHOT") pixels changed"
        ((${SEEN%% *} >= TURNED))
    }
    wait_until "$1" 10 turned
}

# --- what the window manager says -------------------------------------------

# wm_start: openbox with Debian's own configuration (an empty configuration
# folder of the user's), and waits until it manages the screen. Openbox
# names itself on the root window before its event loop runs, and a window
# mapped in between may never be managed; a desktop switch asked for and
# done shows the loop running.
wm_start() {
    export XDG_CONFIG_HOME=$WINDOW_TEST_TMP/config XDG_CACHE_HOME=$WINDOW_TEST_TMP/cache
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
    start_program "$WINDOW_TEST_TMP/openbox.log" openbox
    local deadline=$((SECONDS + 20)) desktop
    for desktop in 1 0; do
        until [[ $(xdotool get_desktop 2>/dev/null) == "$desktop" ]]; do
            ((SECONDS < deadline)) || fail "openbox does not answer: $(cat "$WINDOW_TEST_TMP/openbox.log")"
            xdotool set_desktop "$desktop" 2>/dev/null || true
            sleep 0.05
        done
    done
}

# same_window A B: true when the two ids (decimal or 0x hex) are one window.
same_window() { (($1 == $2)); }

# active_window: the window the window manager has given the focus, or 0.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '/window id/ {print $NF; found = 1} END {if (!found) print 0}'
}

# wait_active WINDOW: until the window manager reports WINDOW as the active one.
wait_active() {
    local deadline=$((SECONDS + 10)) active=0
    while ((SECONDS < deadline)); do
        active=$(active_window)
        same_window "$active" "$1" && return 0
        sleep 0.05
    done
    fail "window $1 did not become the active window (the window manager names $active)"
}

# client_area WINDOW: "X Y WIDTH HEIGHT" of the window's client area on the screen.
client_area() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM", the frame around the client area.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p'
}

# allowed_actions WINDOW: what the window manager lets the user do with it.
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# wm_resize WINDOW WIDTH HEIGHT: asks the window manager to resize the window,
# as a pager or a tiling tool does.
wm_resize() { wmctrl -i -r "$1" -e "0,-1,-1,$2,$3"; }

# wm_maximize WINDOW add|remove: asks the window manager to maximize the
# window, or to put it back.
wm_maximize() { wmctrl -i -r "$1" -b "$2,maximized_vert,maximized_horz"; }

# click_into WINDOW: a click inside the window's client area, near its
# top-left corner; the window manager gives it the focus.
click_into() {
    xdotool mousemove --window "$1" 20 20 click 1
    wait_active "$1"
}

# click_title_bar WINDOW: a click on the title in the window's frame; the
# window manager gives it the focus, and the program sees no click.
click_title_bar() {
    local x y top
    read -r x y _ _ < <(client_area "$1")
    read -r _ _ top _ < <(frame_extents "$1")
    xdotool mousemove $((x + 40)) $((y - top / 2)) click 1
    wait_active "$1"
}

# click_close_button WINDOW: the close button is the last of the title bar's
# buttons, a square as high as the title bar at its right end.
click_close_button() {
    local x y width right top
    read -r x y width _ < <(client_area "$1")
    read -r _ right top _ < <(frame_extents "$1")
    xdotool mousemove $((x + width + right - top / 2)) $((y - top / 2)) click 1
}

# wait_for_area WINDOW "X Y WIDTH HEIGHT" WHAT: until the client area is there.
wait_for_area() {
    local deadline=$((SECONDS + 10)) seen
    while :; do
        seen=$(client_area "$1")
        [[ $seen == "$2" ]] && return 0
        ((SECONDS < deadline)) || fail "$3: the client area is at '$seen' (x y width height), not '$2'"
        sleep 0.05
    done
}
